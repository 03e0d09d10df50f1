// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <exception>

#include "file_stamp.h"
#include "windows_files.h"

namespace qv {

std::optional<FileFacts> LookAtFile(const std::string& path) {
  std::wstring wide;
  try {
    wide = WidePath(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // Attributes only, shared every way: looking never stands in another program's way.
  // Backup semantics let a folder be opened too, which then is no regular file.
  const HANDLE handle = ::CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const HandleGuard guard(handle);
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  FileFacts facts;
  facts.regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                  ::GetFileType(handle) == FILE_TYPE_DISK;
  facts.stamp.device = info.dwVolumeSerialNumber;
  facts.stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  facts.stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  facts.stamp.modified = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
      info.ftLastWriteTime.dwLowDateTime);
  return facts;
}

}  // namespace qv
