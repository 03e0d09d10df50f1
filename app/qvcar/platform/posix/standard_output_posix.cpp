// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "command_line.h"
#include "file_errors.h"
#include "platform.h"
#include "terminal_output.h"

namespace qv::cli {

// Loops because write may take fewer bytes than asked; EINTR retries the same remainder, and any
// other failure throws with errno, naming standard output.
void WriteStandardOutput(std::string_view bytes) {
  std::fflush(stdout);  // nothing printed earlier may come after these bytes
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t done = ::write(STDOUT_FILENO, at, left);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) ThrowFileError(errno, kStandardStream);
    at += done;
    left -= static_cast<size_t>(done);
  }
}

// Leaves backslashes to Utf8ForTerminal's default, where the Windows build asks for
// Backslashes::kKept.
std::string PathForTerminal(std::string_view path) { return Utf8ForTerminal(path); }

}  // namespace qv::cli
