// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>

#include "input_file.h"
#include "windows_files.h"

namespace qv {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

InputFile::InputFile(const std::string& path) : path_(path) {
  // Another program may go on writing, renaming or deleting the file while it is read,
  // as on POSIX. A file held open for deleting (qvcar's copy of standard input, made
  // to vanish on close) can only be opened by one that lets it be deleted.
  const HANDLE file = ::CreateFileW(
      WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowLastFileError(path_);
  HandleGuard guard(file);
  const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
  // Read under a shared lock: an in-place save of this program is never read half done.
  if (disk) LockForCar(file, false, path_);
  LARGE_INTEGER size;
  if (disk && ::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    size_hint_ = static_cast<size_t>(size.QuadPart);
  }
  handle_ = reinterpret_cast<std::intptr_t>(guard.release());
}

InputFile::~InputFile() { ::CloseHandle(Handle(handle_)); }

size_t InputFile::Read(char* buffer, size_t size) {
  const DWORD ask = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  DWORD got = 0;
  if (!::ReadFile(Handle(handle_), buffer, ask, &got, nullptr)) {
    // A pipe whose writer has finished ends like a file.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    ThrowLastFileError(path_);
  }
  return got;
}

}  // namespace qv
