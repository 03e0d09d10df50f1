// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "save_temporaries.h"
#include "windows_files.h"

namespace qv {

// A running save holds its temporary open without sharing, and Windows deletes no file
// that is open: what can be deleted is a leftover.
void RemoveStaleTemporaries(const std::string& folder) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.find_last_of("/\\:") != prefix.size() - 1) prefix += '\\';
  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW(WidePath(prefix + ".qvcar-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = Utf8Name(found.cFileName);
    if (IsTemporaryName(name) && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      ::DeleteFileW(WidePath(prefix + name).c_str());
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace qv
