// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "extended.h"

namespace qv {

// A finite nonzero magnitude as decimal digits: value = 0.d1d2d3... x 10^exponent, d1 not 0.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// `magnitude` (finite, nonzero; its sign is ignored) rounded to `count` significant decimal
// digits, 1 to 19, to nearest, ties to even, from its exact binary value: the digits a
// correctly rounding printf("%.*Le", count - 1) gives.
DecimalDigits RoundedDecimal(Extended magnitude, int count);

}  // namespace qv
