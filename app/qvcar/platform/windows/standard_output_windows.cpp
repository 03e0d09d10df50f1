// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "command_line.h"
#include "platform.h"
#include "terminal_output.h"
#include "windows_files.h"

namespace qv::cli {
namespace {

// qvcar writes the same bytes on every system: UTF-8 lines ended by LF, which the C
// run time of Windows would turn into CR LF on the way out (and so change what
// "show --json" or a diff of two runs gives). Standard output and standard error are
// switched to binary before main runs. The switch shares its file with PathForTerminal,
// which terminal_output.cpp calls, so every program that prints through it links the
// switch too.
[[maybe_unused]] const bool kBinaryOutput =
    (_setmode(_fileno(stdout), _O_BINARY), _setmode(_fileno(stderr), _O_BINARY), true);

}  // namespace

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
