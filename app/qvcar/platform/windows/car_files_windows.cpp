// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "car_operands.h"
#include "platform.h"
#include "windows_files.h"

namespace qv::cli {

std::vector<std::string> CarFilesIn(const std::string& folder) {
  // The names get the separator the folder is written with; "/" where it has none.
  const bool hasSeparator = folder.ends_with('/') || folder.ends_with('\\');
  const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
  const std::string prefix = hasSeparator ? folder : folder + separator;
  WIN32_FIND_DATAW entry;
  const HANDLE found = ::FindFirstFileW(WidePath(prefix + "*").c_str(), &entry);
  if (found == INVALID_HANDLE_VALUE) {
    // A drive's root has no "." entry: an empty one finds nothing at all.
    if (::GetLastError() == ERROR_FILE_NOT_FOUND) return {};
    ThrowLastFileError(folder);
  }
  const std::unique_ptr<void, BOOL(WINAPI*)(HANDLE)> search(found, ::FindClose);
  std::vector<std::string> names;
  do {
    // What *.car gives on POSIX too: no names that begin with a dot, no folders.
    const std::string name = Utf8Name(entry.cFileName);
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsCarFileName(name)) {
      names.push_back(name);
    }
  } while (::FindNextFileW(found, &entry));
  if (::GetLastError() != ERROR_NO_MORE_FILES) ThrowLastFileError(folder);
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name.insert(0, prefix);
  return names;
}

}  // namespace qv::cli
