// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts far longer than anyone types, as a fuzzer or a damaged file gives them.

#include <gtest/gtest.h>

#include <string>

#include "car_error.h"
#include "number_rules.h"

namespace qv {
namespace {

// Thousands of significant digits overflow a gathered integer long before the value
// is large; only a value beyond the extended range may be refused.
TEST(LongNumberTexts, ManyDigitsParseWhenTheValueFits) {
  const std::string ones(5000, '1');
  const struct {
    std::string text;
    const char* printed;  // "" when the text must be refused
  } cases[] = {
      {"0," + ones, "0,111111111111111"},
      {ones + "E-4999", "1,11111111111111"},
      {"-" + ones + "E-100", "-1,11111111111111E4899"},
      {ones, ""},
      {"0," + ones + "E4934", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12) + "... of " + std::to_string(c.text.size()) + " bytes");
    if (*c.printed != '\0') {
      EXPECT_EQ(FormatDecimal(ParseDecimal(c.text)), c.printed);
    } else {
      EXPECT_THROW(ParseDecimal(c.text), CarError);
    }
  }
}

// A quoted text may hold NUL bytes; the message keeps all of it.
TEST(LongNumberTexts, MessageKeepsTextsWithNulBytes) {
  const std::string text("1\0 2", 4);
  try {
    ParseInteger(text);
    FAIL() << "no failure";
  } catch (const CarError& e) {
    EXPECT_EQ(e.message(), "'" + text + "' ist kein gültiger Integerwert");
  }
}

}  // namespace
}  // namespace qv
