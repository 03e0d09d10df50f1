// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qv {

MemoryFile::MemoryFile() : fd_(memfd_create("car", MFD_CLOEXEC)) {
  // Without the descriptor no input can be tested, so the process aborts at once.
  if (fd_ < 0) Broken("memfd_create failed");
  // The /proc/self/fd path names the descriptor, so the reader can open the memory file by path
  // like any disk file.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

const std::string& MemoryFile::Hold(std::string_view bytes) {
  // Truncating first keeps a shorter input from leaving the tail of the previous one behind.
  if (ftruncate(fd_, 0) != 0) Broken("ftruncate failed");
  size_t done = 0;
  while (done < bytes.size()) {
    // pwrite writes at an explicit offset and leaves the descriptor's own offset alone. The loop
    // covers partial writes; a zero result aborts rather than loop forever.
    const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, done);
    if (n <= 0) Broken("pwrite failed");
    done += static_cast<size_t>(n);
  }
  return path_;
}

void Broken(const std::string& what, const std::string& detail) {
  // The leading newline keeps the report off a line of fuzzer output. abort makes libFuzzer save
  // the input as a crash.
  std::fprintf(stderr, "\n*** CONTRACT BROKEN: %s\n%s\n", what.c_str(), detail.c_str());
  std::abort();
}

std::string IntegerMessage(const std::string& text) {
  return "'" + text + "' ist kein gültiger Integerwert";
}

std::string DecimalMessage(const std::string& text) {
  return "'" + text + "' ist kein gültiger Gleitkommawert";
}

bool QuotedText(const std::string& message, std::string_view tail, std::string& text) {
  const std::string suffix = "' " + std::string(tail);
  // The message needs at least the opening quote plus the suffix; "'' ist kein gültiger
  // Integerwert" yields an empty text.
  if (message.size() < suffix.size() + 1 || message.front() != '\'' || !message.ends_with(suffix)) {
    return false;
  }
  // The text runs from after the opening quote up to the suffix. For example, "'12a' ist kein
  // gültiger Integerwert" gives "12a".
  text = message.substr(1, message.size() - 1 - suffix.size());
  return true;
}

std::string Visible(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // The backslash is escaped too, so an escape in the output is never ambiguous: a backslash
    // becomes \x5c and a carriage return becomes \x0d.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      // The buffer fits four characters plus the NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace qv
