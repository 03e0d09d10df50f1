// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input copied into a temporary file that Windows deletes when qvcar's last
// handle to it closes.
#include <windows.h>

#include <string>

#include "command_line.h"
#include "platform.h"
#include "windows_files.h"

namespace qv::cli {
namespace {

// The user's temporary folder (TMP, TEMP or the profile's), ending in a backslash.
std::wstring TempFolder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  DWORD size = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (size > folder.size()) {
    folder.resize(size);
    size = ::GetTempPathW(size, folder.data());
  }
  if (size == 0) ThrowLastFileError(kStandardStream);
  folder.resize(size);
  return folder;
}

// A file only this process writes, which Windows deletes when its last handle closes,
// however the process ends. Others may open it to read, and must let it be written
// and deleted meanwhile: the reader opens it by `name`.
struct DeletedOnClose {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring name;
};

DeletedOnClose CreateDeletedOnClose(const std::wstring& folder) {
  const std::wstring stem = folder + L"qvcar-stdin-" + std::to_wstring(::GetCurrentProcessId());
  DeletedOnClose made;
  // A name left behind by an earlier process of the same number: the next one.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    made.name = stem + L"-" + std::to_wstring(attempt) + L".tmp";
    made.file =
        ::CreateFileW(made.name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (made.file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return made;
}

bool WriteAll(HANDLE file, const char* bytes, DWORD size) {
  while (size > 0) {
    DWORD done = 0;
    if (!::WriteFile(file, bytes, size, &done, nullptr)) return false;
    bytes += done;
    size -= done;
  }
  return true;
}

// Copies standard input into `copy`; GetLastError tells why it failed.
bool CopyStandardInput(HANDLE copy) {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr) {
    // A process started without standard input has none to read.
    ::SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  char buffer[64 * 1024];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(input, buffer, sizeof buffer, &got, nullptr)) {
      // A pipe whose writer has finished ends like a file.
      return ::GetLastError() == ERROR_BROKEN_PIPE;
    }
    if (got == 0) return true;
    if (!WriteAll(copy, buffer, got)) return false;
  }
}

}  // namespace

CarInput::CarInput(const std::string& operand) : name_(operand), path_(operand) {
  if (operand != kStandardStream) return;
  const std::wstring folder = TempFolder();
  DeletedOnClose made = CreateDeletedOnClose(folder);
  HandleGuard copy(made.file);
  if (copy.get() == INVALID_HANDLE_VALUE) ThrowLastFileError(Utf8Name(folder));
  if (!CopyStandardInput(copy.get())) ThrowLastFileError(name_);
  copy_ = reinterpret_cast<std::intptr_t>(copy.release());
  path_ = Utf8Name(made.name);
}

CarInput::~CarInput() {
  if (copy_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(copy_));
}

}  // namespace qv::cli
