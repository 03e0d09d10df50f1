// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended_vs_long_double.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "extended_decimal.h"

// The byte copies below read the significand from the first 8 bytes and sign and exponent from the
// next 2. That layout holds only for the 64-bit-mantissa x87 format, so any other target fails to
// compile here.
static_assert(LDBL_MANT_DIG == 64 && sizeof(long double) >= 10,
              "the comparison needs the x87 80-bit long double of x86-64");

namespace qv::differential {
namespace {

// This is the explicit integer bit of the x87 significand, bit 63.
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

// A number compares by its encoding, so +0 and -0, or two NaNs with different payloads, count as
// different results.
Outcome NumberOutcome(Extended x) { return {x.SignExponent(), x.Significand(), {}, 0}; }
Outcome NumberOutcome(long double x) { return NumberOutcome(FromLongDouble(x)); }
// Truth values and integers leave signExponent at 0 and digits empty, so only `bits` decides
// equality.
Outcome ValueOutcome(uint64_t value) { return {0, value, {}, 0}; }

// printf's digits of `%.*Le`, as 0.d1d2... x 10^exponent.
Outcome PrintfDigits(long double magnitude, int count) {
  // With a count of at most kMaxDigitCount, which Admissible ensures, the sign, the digits, the
  // point and the exponent fit with room to spare.
  char buffer[kMaxDigitCount + 32];
  // Precision count - 1 gives `count` significant digits.
  std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, magnitude);
  Outcome result;
  const char* p = buffer;
  // Taking only the digits before 'e' skips the decimal point, whatever character LC_NUMERIC makes
  // it. For example, 1234.5 with count 3 prints "1.23e+03", giving digits "123" and an exponent of
  // 3, then 4.
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits += *p;
  }
  ++p;  // 'e'
  if (*p == '+') ++p;
  std::from_chars(p, buffer + std::strlen(buffer), result.exponent);
  // This turns d.ddd x 10^e into 0.dddd x 10^(e+1).
  ++result.exponent;
  return result;
}

std::string Describe(Operation operation, const Outcome& o) {
  switch (operation) {
    case Operation::kEqual:
    case Operation::kLess:
      // Both comparisons store their truth value in `bits`.
      return o.bits ? "true" : "false";
    case Operation::kToInt64:
      // This reinterprets the stored bit pattern as the signed result.
      return std::to_string(static_cast<int64_t>(o.bits));
    case Operation::kRoundedDecimal:
      return "0." + o.digits + "E" + std::to_string(o.exponent);
    default:
      // Arithmetic, rounding and FromInteger results are rebuilt from their encoding.
      return Hex(Extended::FromBits(o.signExponent, o.bits));
  }
}

// Only the operands the operation reads are shown.
std::string DescribeOperands(const Case& c) {
  switch (c.operation) {
    case Operation::kFromInteger:
      return std::to_string(c.integer);
    case Operation::kRoundedToInteger:
    case Operation::kToInt64:
      return Hex(c.a);
    case Operation::kRoundedDecimal:
      return Hex(c.a) + ", " + std::to_string(c.digitCount) + " digits";
    default:
      return Hex(c.a) + ", " + Hex(c.b);
  }
}

}  // namespace

// The bytes of the long double beyond the first 10 stay zero.
long double ToLongDouble(Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t significand = x.Significand();
  const uint16_t signExponent = x.SignExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

// Bytes past the first 10 are ignored.
Extended FromLongDouble(long double x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  uint64_t significand;
  uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return Extended::FromBits(signExponent, significand);
}

// The integer bit must be set exactly when the biased exponent is nonzero. For example,
// 3FFF:0000000000000000 (an unnormal) and 0000:8000000000000000 (a pseudo-denormal) are refused.
bool IsValidEncoding(Extended x) {
  const bool integerBit = (x.Significand() & kIntegerBit) != 0;
  return integerBit == (x.BiasedExponent() != 0);
}

const char* NameOf(Operation operation) {
  // Names are indexed by the enum's underlying value, so they must stay in the enum's order.
  static constexpr const char* kNames[kOperationCount] = {
      "Add",  "Subtract",         "Multiply", "Divide",      "Equal",
      "Less", "RoundedToInteger", "ToInt64",  "FromInteger", "RoundedDecimal"};
  return kNames[static_cast<int>(operation)];
}

bool Admissible(const Case& c) {
  // `b` is checked even for unary operations, so an unused operand must also be a valid encoding.
  if (!IsValidEncoding(c.a) || !IsValidEncoding(c.b)) return false;
  switch (c.operation) {
    case Operation::kToInt64: {
      const long double x = ToLongDouble(c.a);
      // An integral value in [-2^63, 2^63) makes the int64 cast in WithLongDouble defined. A NaN
      // fails every comparison, and an infinity fails the range check.
      return std::nearbyint(x) == x && x >= -0x1p63L && x < 0x1p63L;
    }
    case Operation::kRoundedDecimal:
      // Exponent 0x7FFF (infinities and NaNs) and zero are excluded; subnormal values are allowed.
      return c.a.BiasedExponent() != 0x7FFF && !c.a.IsZero() && c.digitCount >= 1 &&
             c.digitCount <= kMaxDigitCount;
    default:
      return true;
  }
}

Outcome WithExtended(const Case& c) {
  switch (c.operation) {
    case Operation::kAdd:
      return NumberOutcome(c.a + c.b);
    case Operation::kSubtract:
      return NumberOutcome(c.a - c.b);
    case Operation::kMultiply:
      return NumberOutcome(c.a * c.b);
    case Operation::kDivide:
      return NumberOutcome(c.a / c.b);
    case Operation::kEqual:
      return ValueOutcome(c.a == c.b);
    case Operation::kLess:
      return ValueOutcome(c.a < c.b);
    case Operation::kRoundedToInteger:
      return NumberOutcome(c.a.RoundedToInteger());
    case Operation::kToInt64:
      // The result is kept as its two's-complement bit pattern, as the hardware side stores it.
      return ValueOutcome(static_cast<uint64_t>(c.a.ToInt64()));
    case Operation::kFromInteger:
      return NumberOutcome(Extended::FromInteger(c.integer));
    case Operation::kRoundedDecimal: {
      const DecimalDigits d = RoundedDecimal(c.a, c.digitCount);
      // signExponent and bits stay 0, as PrintfDigits leaves them, so only the digits and the
      // exponent are compared.
      return {0, 0, d.digits, d.exponent};
    }
  }
  // This is reached only for a value outside the enum.
  return {};
}

Outcome WithLongDouble(const Case& c) {
  const long double a = ToLongDouble(c.a);
  const long double b = ToLongDouble(c.b);
  switch (c.operation) {
    case Operation::kAdd:
      return NumberOutcome(a + b);
    case Operation::kSubtract:
      return NumberOutcome(a - b);
    case Operation::kMultiply:
      return NumberOutcome(a * b);
    case Operation::kDivide:
      return NumberOutcome(a / b);
    case Operation::kEqual:
      return ValueOutcome(a == b);
    case Operation::kLess:
      return ValueOutcome(a < b);
    case Operation::kRoundedToInteger:
      // nearbyint rounds in the current rounding mode without raising the inexact exception.
      return NumberOutcome(std::nearbyint(a));
    case Operation::kToInt64:
      // The conversion goes through int64_t so its bits match the Extended side's stored pattern.
      return ValueOutcome(static_cast<uint64_t>(static_cast<int64_t>(a)));
    case Operation::kFromInteger:
      return NumberOutcome(static_cast<long double>(c.integer));
    case Operation::kRoundedDecimal:
      // The digits are those of the magnitude, so the sign of `a` plays no part.
      return PrintfDigits(std::fabs(a), c.digitCount);
  }
  return {};
}

std::string Hex(Extended x) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX (%.21Lg)", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()), ToLongDouble(x));
  return buffer;
}

std::string Mismatch(const Case& c) {
  const Outcome hardware = WithLongDouble(c);
  const Outcome extended = WithExtended(c);
  // Outcome's defaulted == compares all four fields, so digit results and number encodings are
  // both checked in full.
  if (extended == hardware) return "";
  return std::string(NameOf(c.operation)) + "(" + DescribeOperands(c) + "): Extended gives " +
         Describe(c.operation, extended) + ", long double " + Describe(c.operation, hardware);
}

}  // namespace qv::differential
