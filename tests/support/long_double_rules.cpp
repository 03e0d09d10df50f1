// SPDX-License-Identifier: GPL-3.0-or-later
#include "long_double_rules.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "car_error.h"
#include "number_rules.h"

static_assert(LDBL_MANT_DIG == 64, "the reference rules need the x87 80-bit long double");

namespace qv::reference {
namespace {

constexpr char kWindowSeparator = ',';
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a decimal text says, as the grammar below reads it.
struct DecimalParts {
  bool negative = false;
  std::string digits;  // the integer and the fraction digits as one integer
  long fractionDigits = 0;
  long exponent = 0;
};

// The grammar of a decimal text as a finite automaton over classes of characters:
//   blank* [sign] digit* [comma digit*] [(E|e) [sign] digit*] blank*
// with a digit or the comma before the exponent. A state's name says what its last
// character was, and so what a digit that leads into it counts as. It shares nothing
// with the core's lexer, so a fault in either shows as a difference.
enum State : uint8_t {
  kStart,
  kSign,
  kInteger,
  kFraction,
  kMarker,
  kExponentSign,
  kExponent,
  kTrailing,
  kRefused,
};
enum CharacterClass : uint8_t {
  kBlankChar,
  kSignChar,
  kDigitChar,
  kCommaChar,
  kMarkerChar,
  kOtherChar
};

// clang-format off
constexpr State kNext[][6] = {
    //                   blank      sign           digit      comma      E or e    other
    /* kStart */        {kStart,    kSign,         kInteger,  kFraction, kRefused, kRefused},
    /* kSign */         {kRefused,  kRefused,      kInteger,  kFraction, kRefused, kRefused},
    /* kInteger */      {kTrailing, kRefused,      kInteger,  kFraction, kMarker,  kRefused},
    /* kFraction */     {kTrailing, kRefused,      kFraction, kRefused,  kMarker,  kRefused},
    /* kMarker */       {kTrailing, kExponentSign, kExponent, kRefused,  kRefused, kRefused},
    /* kExponentSign */ {kTrailing, kRefused,      kExponent, kRefused,  kRefused, kRefused},
    /* kExponent */     {kTrailing, kRefused,      kExponent, kRefused,  kRefused, kRefused},
    /* kTrailing */     {kTrailing, kRefused,      kRefused,  kRefused,  kRefused, kRefused},
};
// clang-format on
// Where a text may end: a blank, a sign or nothing at all is no number.
constexpr bool kAccepting[] = {false, false, true, true, true, true, true, true};

CharacterClass ClassOf(char c) {
  switch (c) {
    case ' ':
      return kBlankChar;
    case '+':
    case '-':
      return kSignChar;
    case ',':
      return kCommaChar;
    case 'E':
    case 'e':
      return kMarkerChar;
    default:
      return c >= '0' && c <= '9' ? kDigitChar : kOtherChar;
  }
}

[[noreturn]] void Refuse(const std::string& text) {
  throw CarError("'" + text + "' ist kein gültiger Gleitkommawert");
}

DecimalParts Lexed(const std::string& text) {
  DecimalParts parts;
  std::string exponentDigits;
  bool negativeExponent = false;
  State state = kStart;
  for (const char c : text) {
    state = kNext[state][ClassOf(c)];
    switch (state) {
      case kRefused:
        Refuse(text);
      case kSign:
        parts.negative = c == '-';
        break;
      case kExponentSign:
        negativeExponent = c == '-';
        break;
      case kInteger:
        parts.digits += c;
        break;
      case kFraction:
        if (c != ',') {
          parts.digits += c;
          ++parts.fractionDigits;
        }
        break;
      case kExponent:
        exponentDigits += c;
        break;
      default:
        break;
    }
  }
  if (!kAccepting[state]) Refuse(text);
  // The written exponent must stay below 5000 in magnitude; a marker alone is 0.
  const size_t first = exponentDigits.find_first_not_of('0');
  if (first != std::string::npos) {
    const std::string significant = exponentDigits.substr(first);
    if (significant.size() > 4 || std::stol(significant) >= 5000) Refuse(text);
    parts.exponent = std::stol(significant) * (negativeExponent ? -1 : 1);
  }
  return parts;
}

// 10^n in extended precision. Exact up to 10^27; beyond, each squaring and product rounds.
long double PowerOfTen(long n) {
  long double result = 1.0L;
  long double base = 10.0L;
  for (; n > 0; n >>= 1) {
    if (n & 1) result *= base;
    base *= base;
  }
  return result;
}

// m x 10^scale. A negative scale divides in chunks whose divisor stays finite, so a
// value that underflows still becomes a subnormal number rather than 0 via an infinite
// divisor.
long double Scaled(long double m, long scale) {
  if (scale >= 0) return m * PowerOfTen(scale);
  constexpr long kChunk = 4096;
  for (; scale < -kChunk; scale += kChunk) m /= PowerOfTen(kChunk);
  return m / PowerOfTen(-scale);
}

struct DecimalDigits {
  std::string digits;  // 18 significant digits, the first not zero
  int exponent;        // value = 0.d1d2d3... x 10^exponent
};

// The magnitude rounded to 18 significant digits. printf rounds correctly (to nearest,
// ties to even); only its digits and exponent are taken, because the character it puts
// between them follows LC_NUMERIC.
DecimalDigits EighteenDigits(long double magnitude) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
  DecimalDigits result;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (IsDigit(*p)) result.digits += *p;
  }
  ++p;  // 'e'
  if (*p == '+') ++p;
  std::from_chars(p, buffer + sizeof buffer, result.exponent);
  ++result.exponent;  // d.ddd x 10^e is 0.dddd x 10^(e+1)
  return result;
}

// Rounds the digit string to 15 digits, half up on the 16th, as a whole number: a
// carry out of the fifteenth digit makes the number 10^15, one more power of ten.
void RoundToFifteen(DecimalDigits& d) {
  uint64_t fifteen = std::stoull(d.digits.substr(0, 15));
  if (d.digits[15] >= '5') ++fifteen;
  if (fifteen == 1'000'000'000'000'000) {
    fifteen /= 10;
    ++d.exponent;
  }
  d.digits = std::to_string(fifteen);
}

// Lays significant digits out as the window writes a number, 0.digits * 10^e: every
// digit at its place from 0,001 up to fifteen integer places, else the first digit, the
// others after the comma and the power of ten after an "E".
std::string Laid(const std::string& digits, int e) {
  if (e < -3 || e > 15) {
    const std::string rest = digits.size() > 1 ? kWindowSeparator + digits.substr(1) : "";
    return digits.substr(0, 1) + rest + "E" + std::to_string(e - 1);
  }
  const size_t whole = e < 1 ? 1 : static_cast<size_t>(e);
  std::string places = std::string(e < 1 ? 1 - e : 0, '0') + digits;
  if (places.size() < whole) places.append(whole - places.size(), '0');
  if (places.size() == whole) return places;
  return places.substr(0, whole) + kWindowSeparator + places.substr(whole);
}

}  // namespace

long double ParseDecimal(const std::string& text) {
  const DecimalParts parts = Lexed(text);
  const std::string& digits = parts.digits;
  const bool negative = parts.negative;
  const long exponent = parts.exponent;
  const long fractionDigits = parts.fractionDigits;

  // Zeros before the first and after the last significant digit only shift the scale;
  // leaving them out keeps a long run of them from overflowing the gathered integer.
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return negative ? -0.0L : 0.0L;
  const size_t last = digits.find_last_not_of('0');
  long scale = exponent - fractionDigits + static_cast<long>(digits.size() - 1 - last);
  long double m = 0.0L;
  for (size_t k = first; k <= last; ++k) {
    const long double next = m * 10.0L + (digits[k] - '0');
    // Thousands of significant digits would overflow the gathered integer long before
    // the value itself does ("0,111...1"); the digits past that point only shift the scale.
    if (std::isinf(next)) {
      scale += static_cast<long>(last - k + 1);
      break;
    }
    m = next;
  }
  const long double value = Scaled(m, scale);
  if (std::isinf(value)) Refuse(text);
  return negative ? -value : value;
}

std::string FormatDecimal(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const long double magnitude = std::fabs(value);
  if (magnitude < LDBL_MIN) return "0";  // zero, negative zero and subnormal numbers

  DecimalDigits d = EighteenDigits(magnitude);
  RoundToFifteen(d);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);

  return (value < 0 ? "-" : "") + Laid(d.digits, d.exponent);
}

int32_t StepOf(const std::string& text, long double step) {
  const long double quotient = ParseDecimal(text) / step;
  if (std::isinf(quotient)) ThrowFloatOverflow();
  const long double rounded = std::nearbyint(quotient);
  constexpr long double kInt64End = 0x1p63L;
  if (!(rounded >= -kInt64End && rounded < kInt64End)) ThrowInvalidFloatOperation();
  const int64_t count = static_cast<int64_t>(rounded);
  if (count >= INT32_MIN && count <= INT32_MAX) return static_cast<int32_t>(count);
  return ParseInteger(FormatDecimal(rounded));
}

std::string TopSpeedText(const std::string& acceleration, const std::string& viscosity,
                         const std::string& enginefriction) {
  const long double v = ParseDecimal(viscosity);
  const long double e = ParseDecimal(enginefriction);
  // Exactly opposite (both zeros included) is the only way the sum can be zero.
  if (v == -e) return "undefined";
  const long double a = ParseDecimal(acceleration);
  const long double sum = v + e;
  if (std::isinf(sum)) ThrowFloatOverflow();
  const long double speed = a / sum;
  if (std::isinf(speed)) ThrowFloatOverflow();
  return FormatDecimal(speed);
}

}  // namespace qv::reference
