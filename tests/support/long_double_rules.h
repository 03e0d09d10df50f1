// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimal rules computed in x86-64 long double, the x87 80-bit arithmetic the
// core's own type imitates: tests and benchmarks run them beside the core to show that
// its results are the same, digit for digit and error for error. x86-64 only (long
// double is the 80-bit x87 format there).

#include <cstdint>
#include <string>

namespace qv::reference {

// Same grammar and same CarError messages as qv::ParseDecimal / qv::FormatDecimal. The
// text is read by a lexer of this file's own, so a fault in the core's shows.
long double ParseDecimal(const std::string& text);
std::string FormatDecimal(long double value);

// The step a decimal text lies on: its value divided by `step`, rounded to nearest
// (ties to even), refused as qv::LeaveField refuses it. Not clamped to a trackbar.
int32_t StepOf(const std::string& text, long double step);

// acceleration / (viscosity + enginefriction) as text, or "undefined".
std::string TopSpeedText(const std::string& acceleration, const std::string& viscosity,
                         const std::string& enginefriction);

}  // namespace qv::reference
