// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace qv::cli {

// One run of qvcar on `args`, the command line without the program's own name: what it
// prints, on standard output and standard error, and the exit status it returns. A
// usage error is told on standard error with a pointer to --help.
int RunProgram(std::span<const char* const> args);

}  // namespace qv::cli
