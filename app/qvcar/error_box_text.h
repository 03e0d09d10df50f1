#pragma once

#include <string>
#include <string_view>

#include "car_error.h"

namespace qv::cli {

// The editor's error box text for `error`, in UTF-8. Where that is the file error
// table's "E/A-Fehler N", the system's own words for N follow on the same line, as a
// terminal user wants them: "E/A-Fehler 28 (No space left on device)".
std::string FailureText(const CarError& error);

// "NAME: TEXT" and a line end, escaped for the terminal, handed to `print` a block
// at a time: how every command reports a failure of the file it calls NAME. A
// message quoting a hostile file's line of a hundred megabytes is never held
// converted as a whole.
void PrintFailureLine(void (*print)(std::string_view), std::string_view name,
                      const CarError& error);

}  // namespace qv::cli
