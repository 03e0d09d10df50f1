// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file's bytes, read and written whole, as the tests compare them.

#include <filesystem>
#include <string>

namespace qvtest {

// The file's bytes; "" for a file that cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Makes the file hold exactly `bytes`.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace qvtest
