// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random cases for comparing qv::Extended with the hardware, shaped to where 80-bit
// arithmetic goes wrong: every valid encoding, the edges of overflow and underflow,
// results exactly halfway between two neighbours, powers of two, small integers and the
// values the decimal rules meet. x86-64 only (the shapes are built with long double).

#include <random>

#include "extended_vs_long_double.h"

namespace qv::differential {

using Random = std::mt19937_64;

// One operand of any shape, every shape coming up often.
Extended AnyOperand(Random& random);

// A case for `operation` whose operands are shaped for it (ties of a sum for +, of a
// product for *, ...). Always admissible.
Case MakeCase(Operation operation, Random& random);

}  // namespace qv::differential
