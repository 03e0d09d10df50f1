// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The POSIX side of the locks in file_lock.h, shared by the reader and the save.

#include <string>

#include "held_files.h"

namespace qv {

using FlockCall = int (*)(int fd, int operation);

FileIdentity IdentityOf(int fd);
// Takes flock `operation` (LOCK_SH or LOCK_EX) on `fd`, waiting up to kLockWait for
// another program's lock. Takes none where this process holds the file for an update
// or the file system knows no locks. Throws CarError naming `path` when the wait ends.
void LockOpenFile(int fd, int operation, const std::string& path, FlockCall flock);
// Whether `path` still names the file open as `fd`: a save through a rename may have
// put another file there while the lock was waited for. True where `path` names
// nothing any more (a file already removed is still read as it was).
bool StillNamedBy(int fd, const std::string& path);

}  // namespace qv
