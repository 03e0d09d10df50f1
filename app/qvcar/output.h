#pragma once

#include <string_view>

#include "terminal_text.h"

namespace qv::cli {

// Both streams are buffered. What goes where: check's report and the results of show and
// diff to standard output; every other failure, warnings and usage errors to standard
// error.
void Print(std::string_view text);
void PrintError(std::string_view text);

// Prints a car's Windows-1252 `bytes` as UTF-8, escaped for the terminal (between double
// quotes when asked), a block at a time, so that a text of a hundred megabytes is never
// held converted as a whole.
void PrintCarText(std::string_view bytes, Quoting quoting = Quoting::kBare);

// Standard output's buffer reached the file, pipe or terminal; errno tells why not.
bool OutputFlushed();

}  // namespace qv::cli
