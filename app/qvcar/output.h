#pragma once

#include <string_view>

namespace qv::cli {

// Results go to standard output, usage errors to standard error; both buffered.
void Print(std::string_view text);
void PrintError(std::string_view text);

// Prints Windows-1252 `bytes` as UTF-8, a block at a time, so that a text of a
// hundred megabytes is never held converted as a whole.
void PrintCp1252(std::string_view bytes);

// Standard output's buffer reached the file, pipe or terminal.
bool OutputFlushed();

}  // namespace qv::cli
