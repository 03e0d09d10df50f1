// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace qv {

// A std::filesystem path from the program's UTF-8 text. A plain std::string would be
// read in the ANSI code page on Windows; on POSIX the bytes stay as they are.
inline std::filesystem::path Utf8Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace qv
