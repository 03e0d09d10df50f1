#pragma once

namespace qv::cli {

// What --help prints.
extern const char kUsageText[];
// What --version prints: the program's name and the project's version.
extern const char kVersionText[];

}  // namespace qv::cli
