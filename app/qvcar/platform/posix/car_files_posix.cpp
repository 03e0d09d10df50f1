// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "car_operands.h"
#include "file_errors.h"
#include "platform.h"

namespace qv::cli {

std::vector<std::string> CarFilesIn(const std::string& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) ThrowFileError(errno, folder);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) ThrowFileError(errno, folder);
      break;
    }
    // What the shell's *.car would give, in any case as on the Windows the cars come
    // from: no hidden names. Only files: no folder whatever its name, and no FIFO or
    // device, which a walk through a folder must not wait on or read without end.
    const std::string_view name = entry->d_name;
    if (!IsCarFileName(name)) continue;
    if (entry->d_type != DT_REG) {
      struct stat status;
      if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) continue;
      if (::fstatat(::dirfd(dir.get()), entry->d_name, &status, 0) != 0 ||
          !S_ISREG(status.st_mode)) {
        continue;
      }
    }
    names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  for (std::string& name : names) name.insert(0, prefix);
  return names;
}

}  // namespace qv::cli
