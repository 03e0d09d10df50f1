// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "fd_guard.h"
#include "save_temporaries.h"

namespace qv {
namespace {

// Removes `name` in the folder `dir` where it is a regular file no process holds
// locked. The lock is taken before the name is checked again, so a save that made
// the file a moment ago and locks it now is never robbed of it: that save finds its
// file unlinked and makes another.
void RemoveIfStale(int dir, const char* name) {
  const int raw = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (raw < 0) return;
  FdGuard fd(raw);
  struct stat open, named;
  if (::fstat(fd.get(), &open) != 0 || !S_ISREG(open.st_mode)) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
  if (::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_ino != open.st_ino ||
      named.st_dev != open.st_dev) {
    return;
  }
  ::unlinkat(dir, name, 0);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder) {
  const int raw = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (raw < 0) return;
  // closedir closes the descriptor too.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(raw), ::closedir);
  if (!dir) {
    ::close(raw);
    return;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    if (IsTemporaryName(entry->d_name)) RemoveIfStale(::dirfd(dir.get()), entry->d_name);
  }
}

}  // namespace qv
