// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qv {

// Gives the new file `to` the file flags of `from` that a user sets with chattr and
// that say how the file is kept (no dump, no access times, synchronous writes, no
// copy on write, compression), where the file system has them. Flags it refuses are
// left as the new file has them: they never fail a save.
void CopyFileFlags(int from, int to);
// Whether the folder `folder` is append-only (chattr +a): it takes new files, but
// nothing in it can be renamed over or removed, by root neither.
bool IsAppendOnlyFolder(const std::string& folder);

}  // namespace qv
