#pragma once

#include <optional>
#include <string>

#include "command_line.h"

namespace qv::cli {

// What --help prints: the whole program's usage, or one command's with its options.
std::string UsageText(std::optional<Command> command);
// What --version prints: the program's name and the project's version.
extern const char kVersionText[];

}  // namespace qv::cli
