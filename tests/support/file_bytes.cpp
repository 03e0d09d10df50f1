// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_bytes.h"

#include <fstream>
#include <sstream>

namespace qvtest {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A stream that did not open hands over no characters, leaving the result empty.
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream truncates the file, writes and closes at the end of the statement;
  // failures go unreported.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace qvtest
