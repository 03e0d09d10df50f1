// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include "file_stamp.h"

namespace qv {

// Stats the path, following links, and gives nullopt on failure; otherwise it records whether the
// file is regular, plus a stamp of device, inode, size and modification time in nanoseconds.
std::optional<FileFacts> LookAtFile(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  FileFacts facts;
  facts.regular = S_ISREG(info.st_mode);
  facts.stamp.device = static_cast<std::uint64_t>(info.st_dev);
  facts.stamp.file = static_cast<std::uint64_t>(info.st_ino);
  facts.stamp.size = static_cast<std::uint64_t>(info.st_size);
  facts.stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                         static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  return facts;
}

}  // namespace qv
