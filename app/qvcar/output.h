#pragma once

#include <string_view>

namespace qv::cli {

// Results go to standard output, usage errors to standard error; both buffered.
void Print(std::string_view text);
void PrintError(std::string_view text);

// Standard output's buffer reached the file, pipe or terminal.
bool OutputFlushed();

}  // namespace qv::cli
