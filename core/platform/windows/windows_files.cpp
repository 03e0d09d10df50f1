// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_files.h"

#include "file_errors.h"

namespace qv {

std::wstring WidePath(const std::string& path) {
  // An empty path returns at once, because a zero-length input makes MultiByteToWideChar fail.
  if (path.empty()) return {};
  const int size = static_cast<int>(path.size());
  // This first call only measures. With MB_ERR_INVALID_CHARS, bytes that are not valid UTF-8 make
  // it return 0, which is thrown as the last error on path.
  const int wide =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (wide == 0) ThrowLastFileError(path);
  std::wstring out(static_cast<size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, out.data(), wide);
  return out;
}

std::string Utf8Name(const std::wstring& name) {
  if (name.empty()) return {};
  const int size = static_cast<int>(name.size());
  // The name is measured first, then converted into a string of exactly that length.
  const int bytes =
      ::WideCharToMultiByte(CP_UTF8, 0, name.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, name.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

void ThrowLastFileError(const std::string& path) {
  ThrowFileError(static_cast<int>(::GetLastError()), path);
}

}  // namespace qv
