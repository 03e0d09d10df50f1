#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "command_line.h"
#include "standard_output.h"
#include "windows_files.h"

namespace qv::cli {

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

}  // namespace qv::cli
