// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// qv::Extended beside the x87 hardware it imitates: one operation on the same operands
// done both ways, with results compared bit for bit. Shared by the differential test and
// the fuzz target. x86-64 only: there long double is the x87 80-bit format, and its
// 10 bytes are the significand (little-endian) followed by sign and exponent.

#include <cstdint>
#include <string>

#include "extended.h"

namespace qv::differential {

long double ToLongDouble(Extended x);
Extended FromLongDouble(long double x);

// The hardware refuses unnormals, pseudo-denormals and pseudo-infinities/NaNs: an
// exponent whose integer bit does not match (set unless the exponent is 0).
bool IsValidEncoding(Extended x);

enum class Operation : uint8_t {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kEqual,
  kLess,
  kRoundedToInteger,
  kToInt64,
  kFromInteger,
  kRoundedDecimal,
};
inline constexpr int kOperationCount = 10;
const char* NameOf(Operation operation);

struct Case {
  Operation operation = Operation::kAdd;
  Extended a;
  Extended b;           // second operand of the binary operations
  int64_t integer = 0;  // FromInteger's operand
  int digitCount = 0;   // RoundedDecimal's count
};

// RoundedDecimal's digit counts run from 1 to this.
inline constexpr int kMaxDigitCount = 19;

// Whether the operation is defined for the case's operands: valid encodings, an
// integral value within 64 bits for ToInt64, a finite nonzero one and a digit count
// from 1 for RoundedDecimal.
bool Admissible(const Case& c);

// A result as bits: a number's encoding, a truth value or integer in `bits`, or
// decimal digits (value = 0.digits x 10^exponent).
struct Outcome {
  uint16_t signExponent = 0;
  uint64_t bits = 0;
  std::string digits;
  int exponent = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome WithExtended(const Case& c);
Outcome WithLongDouble(const Case& c);

// Encoding in hex and value, e.g. "3FFF:8000000000000000 (1)".
std::string Hex(Extended x);
// Empty when both ways agree; else the operation, its operands and both results.
std::string Mismatch(const Case& c);

}  // namespace qv::differential
