// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: a file in memory that the reader can open by path,
// and a way to stop with a readable reason when a contract is broken.

#include <string>
#include <string_view>

namespace qv {

// One anonymous in-memory file per process, reused for every input: Hold replaces its
// bytes and returns a path that opens it afresh, like a file on disk.
class MemoryFile {
 public:
  MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  const std::string& Hold(std::string_view bytes);

 private:
  int fd_;
  std::string path_;
};

// Prints `what` and `detail` and aborts, which libFuzzer reports as a finding.
[[noreturn]] void Broken(const std::string& what, const std::string& detail = "");

// The message of the conversion failure for `text`, as the user sees it.
std::string IntegerMessage(const std::string& text);
std::string DecimalMessage(const std::string& text);

// The %s of a conversion message of the form "'%s' <tail>", if `message` has that form.
bool QuotedText(const std::string& message, std::string_view tail, std::string& text);

// `text` with every byte that is not printable ASCII written as \xNN.
std::string Visible(std::string_view text);

}  // namespace qv
