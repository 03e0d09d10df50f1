// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "car_operands.h"
#include "command_line.h"
#include "platform.h"
#include "terminal_output.h"
#include "windows_files.h"

namespace qv::cli {
namespace {

// qvcar writes the same bytes on every system: UTF-8 lines ended by LF, which the C
// run time of Windows would turn into CR LF on the way out (and so change what
// "show --json" or a diff of two runs gives). Standard output and standard error are
// switched to binary before main runs.
[[maybe_unused]] const bool kBinaryOutput =
    (_setmode(_fileno(stdout), _O_BINARY), _setmode(_fileno(stderr), _O_BINARY), true);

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

void WriteStandardOutput(std::string_view bytes) {
  std::fflush(stdout);  // nothing printed earlier may come after these bytes
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr) {
    // A process started without standard output has none to write to.
    ::SetLastError(ERROR_INVALID_HANDLE);
    ThrowLastFileError(kStandardStream);
  }
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // WriteFile takes a DWORD; a pipe is best served in pieces well below that.
    const DWORD ask = static_cast<DWORD>(std::min<size_t>(left, 1u << 30));
    DWORD done = 0;
    if (!::WriteFile(output, at, ask, &done, nullptr)) ThrowLastFileError(kStandardStream);
    at += done;
    left -= done;
  }
}

std::string PathForTerminal(std::string_view path) {
  return Utf8ForTerminal(path, Backslashes::kKept);
}

}  // namespace qv::cli
