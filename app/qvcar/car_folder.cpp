/*
 * Lists a folder's car files through POSIX opendir and readdir, and the unique_ptr deleter closes
 * the handle on every exit, a throw included. Names are filtered, sorted and then given the folder
 * as prefix, with exactly one slash between them.
 */
#include "car_folder.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "file_errors.h"

namespace qv::cli {

std::vector<std::string> CarFilesIn(const std::string& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) ThrowFileError(errno, folder);
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on error, so errno is cleared first to tell the two
    // apart.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) ThrowFileError(errno, folder);
      break;
    }
    // What the shell's *.car would give: no hidden names.
    const std::string_view name = entry->d_name;
    if (name.ends_with(".car") && !name.starts_with('.')) names.emplace_back(name);
  }
  // Sorting the bare names before the prefix is added orders by byte value, so "B.car" comes
  // before "a.car".
  std::sort(names.begin(), names.end());
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  for (std::string& name : names) name.insert(0, prefix);
  return names;
}

}  // namespace qv::cli
