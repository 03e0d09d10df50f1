#pragma once

#include <string_view>

namespace qv::cli {

// Writes `bytes` to standard output exactly as they are, after everything printed
// before. Throws CarError with the file error message. The system's side sits in
// standard_output.cpp (POSIX) or standard_output_windows.cpp.
void WriteStandardOutput(std::string_view bytes);

}  // namespace qv::cli
