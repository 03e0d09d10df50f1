// SPDX-License-Identifier: GPL-3.0-or-later
// Any text through ParseInteger and ParseDecimal. Each either accepts exactly the
// texts its grammar allows or fails with its message naming the whole text; an
// accepted integer prints and parses back to itself, and a parsed decimal printed with
// 15 digits parses back to a number that prints the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "car_error.h"
#include "fuzz_support.h"
#include "number_rules.h"

namespace qv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The integer grammar worked out afresh: blanks, then [+-]digits within 32 bits, or
// $/x/X/0x/0X and at most eight significant hex digits read as a 32-bit pattern.
std::optional<int32_t> ExpectedInteger(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view s = text.substr(start);
  size_t prefix = 0;
  if (s.starts_with("0x") || s.starts_with("0X")) {
    prefix = 2;
  } else if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') {
    prefix = 1;
  }
  if (prefix > 0) {
    std::string_view digits = s.substr(prefix);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
      if (!IsHexDigit(c)) return std::nullopt;
    }
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (digits.size() > 8) return std::nullopt;
    return static_cast<int32_t>(std::strtoul(std::string(digits).c_str(), nullptr, 16));
  }
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (i == s.size() || SkipDigits(s, i) != s.size()) return std::nullopt;
  std::string_view digits = s.substr(i);
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  if (digits.size() > 10) return std::nullopt;
  long long value = std::stoll(std::string(digits));
  if (s[0] == '-') value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

void CheckInteger(const std::string& text) {
  const std::optional<int32_t> expected = ExpectedInteger(text);
  int32_t value;
  try {
    value = ParseInteger(text);
  } catch (const CarError& e) {
    if (e.message() != IntegerMessage(text)) Broken("wrong integer message", Visible(e.message()));
    if (expected) Broken("ParseInteger refused an integer", Visible(text));
    return;
  }
  if (!expected) Broken("ParseInteger accepted a text that is no integer", Visible(text));
  if (value != *expected) Broken("ParseInteger gave another value", Visible(text));
  if (ParseInteger(FormatInteger(value)) != value) {
    Broken("FormatInteger does not parse back", FormatInteger(value));
  }
}

// How a decimal text must fare, from its grammar and the size of its value alone.
enum class Expect { kAccept, kRefuse, kEither };

Expect ExpectedDecimal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t intStart = i;
  i = SkipDigits(s, i);
  const size_t intEnd = i;
  size_t fracStart = i, fracEnd = i;
  bool separator = false;
  if (i < s.size() && s[i] == ',') {
    separator = true;
    fracStart = i + 1;
    i = fracEnd = SkipDigits(s, fracStart);
  }
  if (intStart == intEnd && !separator) return Expect::kRefuse;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      exponent = std::min(exponent * 10 + (s[i] - '0'), 100000L);
    }
    if (exponent >= 5000) return Expect::kRefuse;
    if (negative) exponent = -exponent;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  if (i != s.size()) return Expect::kRefuse;

  // The value is d.ddd x 10^magnitude: refused above the extended range (about
  // 1.19E4932), accepted below it; small values become 0 or subnormal, no error.
  const std::string digits = std::string(s.substr(intStart, intEnd - intStart)) +
                             std::string(s.substr(fracStart, fracEnd - fracStart));
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return Expect::kAccept;
  const long magnitude =
      exponent + static_cast<long>(intEnd - intStart) - 1 - static_cast<long>(first);
  if (magnitude > 4932) return Expect::kRefuse;
  if (magnitude < 4932) return Expect::kAccept;
  return Expect::kEither;
}

void CheckDecimal(const std::string& text) {
  const Expect expected = ExpectedDecimal(text);
  Extended value;
  try {
    value = ParseDecimal(text);
  } catch (const CarError& e) {
    if (e.message() != DecimalMessage(text)) Broken("wrong decimal message", Visible(e.message()));
    if (expected == Expect::kAccept) Broken("ParseDecimal refused a number", Visible(text));
    return;
  }
  if (expected == Expect::kRefuse) Broken("ParseDecimal accepted a non-number", Visible(text));
  const std::string printed = FormatDecimal(value);
  Extended again;
  try {
    again = ParseDecimal(printed);
  } catch (const CarError&) {
    Broken("FormatDecimal wrote a text ParseDecimal refuses", Visible(printed));
  }
  if (FormatDecimal(again) != printed) {
    Broken("15 digits do not survive a second pass",
           Visible(text) + " -> " + printed + " -> " + FormatDecimal(again));
  }
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  qv::CheckInteger(text);
  qv::CheckDecimal(text);
  return 0;
}
