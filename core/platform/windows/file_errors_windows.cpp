// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "car_error.h"
#include "file_errors.h"
#include "windows_files.h"

namespace qv {
namespace {

struct ErrorText {
  DWORD error;
  const char* message;
};

// Windows' own numbers; a full disk (112), a file another program holds open (32) and
// every other error show their number.
constexpr ErrorText kErrorTexts[] = {
    {ERROR_FILE_NOT_FOUND, "Datei nicht gefunden"},
    {ERROR_PATH_NOT_FOUND, "Ungültiger Dateiname"},
    {ERROR_TOO_MANY_OPEN_FILES, "Zu viele geöffnete Dateien"},
    {ERROR_ACCESS_DENIED, "Dateizugriff verweigert"},
};

}  // namespace

std::string FileErrorMessage(int error, const std::string&) {
  for (const auto& row : kErrorTexts) {
    if (static_cast<int>(row.error) == error) return row.message;
  }
  return "E/A-Fehler " + std::to_string(error);
}

void ThrowFileError(int error, const std::string& path) {
  throw CarError(FileErrorMessage(error, path), error);
}

std::string SystemErrorWords(int error) {
  wchar_t* words = nullptr;
  const DWORD size = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  if (size == 0) return "error " + std::to_string(error);
  std::wstring text(words, size);
  ::LocalFree(words);
  // Windows ends its sentences with a period and a line end; strerror has neither.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                           text.back() == L'.')) {
    text.pop_back();
  }
  return Utf8Name(text);
}

}  // namespace qv
