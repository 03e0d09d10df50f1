// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_rules.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "car_error.h"
#include "extended_decimal.h"

namespace qv {
namespace {

constexpr char kWindowSeparator = ',';
// The written exponent of a decimal text must stay below this in magnitude.
constexpr long kExponentLimit = 5000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// Where the hex digits start when `text` carries a hex prefix at `i`, else npos.
size_t HexDigitsStart(std::string_view text, size_t i) {
  if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') return i + 1;
  if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    return i + 2;
  }
  return std::string::npos;
}

int32_t ParseHexDigits(std::string_view text, size_t i) {
  if (i == text.size()) ThrowInvalidInteger(text);
  while (i + 1 < text.size() && text[i] == '0') ++i;  // leading zeros are not significant
  if (text.size() - i > 8) ThrowInvalidInteger(text);
  uint32_t pattern = 0;
  for (; i < text.size(); ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) ThrowInvalidInteger(text);
    pattern = pattern << 4 | static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(pattern);  // a set top bit reads as a negative number
}

int32_t ParseDecimalDigits(std::string_view text, size_t i) {
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) ThrowInvalidInteger(text);
  constexpr int64_t kMagnitudeLimit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) ThrowInvalidInteger(text);
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kMagnitudeLimit) ThrowInvalidInteger(text);
  }
  if (!negative && magnitude == kMagnitudeLimit) ThrowInvalidInteger(text);
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

constexpr Extended kOne = Extended::FromBits(0x3FFF, 0x8000000000000000);
constexpr Extended kTen = Extended::FromBits(0x4002, 0xA000000000000000);

// 10^n in extended precision. Exact up to 10^27; beyond, each squaring and product rounds.
Extended PowerOfTenByProducts(long n) {
  Extended result = kOne;
  Extended base = kTen;
  for (; n > 0; n >>= 1) {
    if (n & 1) result = result * base;
    base = base * base;
  }
  return result;
}

// The exact powers come from a table made by the same products, which spares them on
// every number typed.
Extended PowerOfTen(long n) {
  constexpr long kExactPowers = 28;
  static const auto kTable = [] {
    std::array<Extended, kExactPowers> table;
    for (long k = 0; k < kExactPowers; ++k) table[k] = PowerOfTenByProducts(k);
    return table;
  }();
  return n < kExactPowers ? kTable[n] : PowerOfTenByProducts(n);
}

// m x 10^scale. A negative scale divides in chunks whose divisor stays finite, so a
// value that underflows still becomes a subnormal number rather than 0 via an infinite
// divisor.
Extended Scaled(Extended m, long scale) {
  if (scale >= 0) return m * PowerOfTen(scale);
  constexpr long kChunk = 4096;
  for (; scale < -kChunk; scale += kChunk) m = m / PowerOfTen(kChunk);
  return m / PowerOfTen(-scale);
}

// Rounds the digit string to 15 digits (a 16th digit of 5 or more rounds up).
void RoundToFifteen(DecimalDigits& d) {
  const bool up = d.digits[15] >= '5';
  d.digits.resize(15);
  if (!up) return;
  int k = 14;
  for (; k >= 0 && d.digits[k] == '9'; --k) d.digits[k] = '0';
  if (k >= 0) {
    ++d.digits[k];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  }
}

}  // namespace

std::string ToFileDecimal(std::string text) { return Replaced(std::move(text), ',', '.'); }
std::string ToWindowDecimal(std::string text) { return Replaced(std::move(text), '.', ','); }

int32_t ParseInteger(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) ThrowInvalidInteger(text);
  const size_t hex = HexDigitsStart(text, start);
  return hex != std::string_view::npos ? ParseHexDigits(text, hex) : ParseDecimalDigits(text, start);
}

std::string FormatInteger(int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

Extended ParseDecimal(const std::string& text) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string digits;  // integer and fraction digits as one integer
  for (; i < n && IsDigit(text[i]); ++i) digits += text[i];
  long fractionDigits = 0;
  bool separator = false;
  if (i < n && text[i] == kWindowSeparator) {
    separator = true;
    for (++i; i < n && IsDigit(text[i]); ++i, ++fractionDigits) digits += text[i];
  }
  if (digits.empty() && !separator) ThrowInvalidDecimal(text);

  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    bool negativeExponent = false;
    if (++i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    for (; i < n && IsDigit(text[i]); ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentLimit);
    }
    if (exponent >= kExponentLimit) ThrowInvalidDecimal(text);
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) ThrowInvalidDecimal(text);

  // Zeros before the first and after the last significant digit only shift the scale;
  // leaving them out keeps a long run of them from overflowing the gathered integer.
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return negative ? -Extended() : Extended();
  const size_t last = digits.find_last_not_of('0');
  long scale = exponent - fractionDigits + static_cast<long>(digits.size() - 1 - last);
  // While the gathered integer fits 63 bits every product and sum below is exact, so those
  // digits are gathered in an integer, with the same result.
  int64_t exact = 0;
  size_t k = first;
  for (; k <= last && exact <= (INT64_MAX - 9) / 10; ++k) exact = exact * 10 + (digits[k] - '0');
  Extended m = Extended::FromInteger(exact);
  for (; k <= last; ++k) {
    const Extended next = m * kTen + Extended::FromInteger(digits[k] - '0');
    // Thousands of significant digits would overflow the gathered integer long before
    // the value itself does ("0,111...1"); the digits past that point only shift the scale.
    if (next.IsInf()) {
      scale += static_cast<long>(last - k + 1);
      break;
    }
    m = next;
  }
  const Extended value = Scaled(m, scale);
  if (value.IsInf()) ThrowInvalidDecimal(text);
  return negative ? -value : value;
}

std::string FormatDecimal(Extended value) {
  if (value.IsNan()) return "NAN";
  if (value.IsInf()) return value.IsNegative() ? "-INF" : "INF";
  if (!value.IsNormal()) return "0";  // zero, negative zero and subnormal numbers

  // 18 digits rounded from the exact binary value, then those digits to 15.
  DecimalDigits d = RoundedDecimal(value, 18);
  RoundToFifteen(d);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);

  std::string text = value.IsNegative() ? "-" : "";
  const int e = d.exponent;
  const int count = static_cast<int>(d.digits.size());
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      text += '0';
      text += kWindowSeparator;
      text.append(-e, '0');
      text += d.digits;
    } else {
      text += d.digits.substr(0, e);
      if (count < e) text.append(e - count, '0');
      if (count > e) text += kWindowSeparator + d.digits.substr(e);
    }
    return text;
  }
  text += d.digits[0];
  if (count > 1) text += kWindowSeparator + d.digits.substr(1);
  text += 'E';
  text += FormatInteger(e - 1);
  return text;
}

}  // namespace qv
