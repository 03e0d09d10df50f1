// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The decimal rules as they were computed in x86-64 long double before the core
// moved to its own 80-bit type. Frozen: tests and benchmarks run them beside the core
// to show that the core's results stayed the same, digit for digit and error for error.
// x86-64 only (long double is the 80-bit x87 format there).

#include <cstdint>
#include <string>

namespace qv::reference {

// Same grammar and same CarError messages as qv::ParseDecimal / qv::FormatDecimal.
long double ParseDecimal(const std::string& text);
std::string FormatDecimal(long double value);

// The step a decimal text lies on: its value divided by `step`, rounded to nearest
// (ties to even), refused as qv::LeaveField refuses it. Not clamped to a trackbar.
int32_t StepOf(const std::string& text, long double step);

// acceleration / (viscosity + enginefriction) as text, or "undefined".
std::string TopSpeedText(const std::string& acceleration, const std::string& viscosity,
                         const std::string& enginefriction);

}  // namespace qv::reference
