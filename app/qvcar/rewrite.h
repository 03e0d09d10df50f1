// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>

#include "assignments.h"

namespace qv::cli {

struct CommandLine;

// What write and set do to one car: load it as Load Car does, type the assignments
// into its fields and leave them (the leave pass), then save it as Save Car does. A
// car they cannot read faithfully is not written unless forced: a file that is no car,
// one the reader passed over lines of, one whose leave pass fails.
struct Rewrite {
  std::span<const Assignment> assignments;
  std::optional<std::string> author;  // --author; none: the file's own, or "Unknown"
  bool force = false;
  // The car is replaced: it stays locked from its reading to its last write, so that
  // no other save or load comes between.
  bool inPlace = false;
  // A car whose leave pass fails is written all the same, as the window would save it
  // (write -o); the status still tells the failure.
  bool writeFailedPass = false;
};

// Rewrites `operand` into `out` (the same file, or "-" for standard output). Reports
// on standard error; returns whether the car was read and written without a failure.
bool RewriteCar(const std::string& operand, const std::string& out, const Rewrite& how);

// The file written for `operand`: -o's, or with --in-place the operand itself. Throws
// UsageError where neither is given, where standard input would be replaced, or where
// -o names the operand itself (also through a link) without --in-place.
std::string OutputFor(const CommandLine& line, const std::string& operand);

}  // namespace qv::cli
