// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_rules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <ostream>
#include <string>

#include "car_error.h"
#include "numeric_locale.h"

namespace qv {

// Failures show the value and its encoding.
void PrintTo(const Extended& x, std::ostream* out) {
  // There is room for four hex digits, a colon, sixteen hex digits and the terminating null: 22 of
  // the 32 chars.
  char bits[32];
  std::snprintf(bits, sizeof bits, "%04x:%016llx", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  *out << FormatDecimal(x) << " (" << bits << ")";
}

namespace {

Extended X(int64_t n) { return Extended::FromInteger(n); }
// One correctly rounded division: the extended value nearest to n / d.
Extended Ratio(int64_t n, int64_t d) { return X(n) / X(d); }

// The tables expect this to format as "3,36210314311209E-4932", and its half and quarter to format
// as "0".
constexpr Extended kSmallestNormal = Extended::FromBits(0x0001, 0x8000000000000000);
// Formats as "1,18973149535723E4932"; the parse cases "1,1E4932" and "1,2E4932" sit just below and
// just above it.
constexpr Extended kLargest = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
// The decimal tables expect ParseDecimal("0,05") to give exactly this value.
constexpr Extended kStep005 = Extended::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD);

// Returns the message of a thrown CarError. It returns "(no error)" otherwise, so a call that
// should have failed shows in the mismatch; other exceptions pass through.
std::string ErrorOf(auto&& operation) {
  try {
    operation();
  } catch (const CarError& error) {
    return error.what();
  }
  return "(no error)";
}

class NumberRules : public ::testing::Test {
 protected:
  // Every test in the fixture runs with LC_NUMERIC set to "C", which is put back when the fixture
  // is destroyed.
  NumericLocale pinned_{"C"};
};

struct SeparatorCase {
  const char* text;
  const char* file;    // ToFileDecimal
  const char* window;  // ToWindowDecimal
};

TEST_F(NumberRules, SeparatorReplacementKeepsEverythingElse) {
  // Every comma becomes a point for the file and every point a comma for the window. All other
  // characters, spaces and empty text included, pass unchanged, as "1.2,3" shows.
  const SeparatorCase cases[] = {
      {"0,75", "0.75", "0,75"},    {"12.5", "12.5", "12,5"}, {",,,", "...", ",,,"},
      {"1.2,3", "1.2.3", "1,2,3"}, {"abc", "abc", "abc"},    {"", "", ""},
      {" 1,5 ", " 1.5 ", " 1,5 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToFileDecimal(c.text), c.file) << c.text;
    EXPECT_EQ(ToWindowDecimal(c.text), c.window) << c.text;
  }
}

TEST_F(NumberRules, ParseIntegerAccepts) {
  // Leading spaces, a sign and leading zeros are allowed. "$", "0x", "0X", "x" and "X" start hex,
  // whose eight digits wrap into int32, so "$FFFFFFFF" is -1; further leading zeros, as in
  // "$000000000001", are ignored.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"40", 40},
      {"  40", 40},
      {"+7", 7},
      {"-0", 0},
      {"-7", -7},
      {"00040", 40},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$64", 100},
      {"0x10", 16},
      {"0X1f", 31},
      {"x10", 16},
      {"XaB", 171},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$000000000001", 1},
      {" $7fffffff", INT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

TEST_F(NumberRules, ParseIntegerRefusesNamingTheWholeText) {
  // A tab is refused where spaces are allowed, and trailing spaces are refused. So are a sign
  // before a hex prefix, a ninth significant hex digit, decimal marks, exponents and anything
  // outside int32.
  const char* cases[] = {"",
                         "   ",
                         "40 ",
                         "+",
                         "-",
                         "$",
                         "0x",
                         "x",
                         "2147483648",
                         "-2147483649",
                         "99999999999999999999",
                         "1,5",
                         "1.5",
                         "$100000000",
                         "-$10",
                         "+$10",
                         "$1G",
                         "4 0",
                         "\t40",
                         "0x-1",
                         "--1",
                         "1e3"};
  for (const char* text : cases) {
    // The message quotes the whole text as given, even when only part of it is wrong.
    EXPECT_EQ(ErrorOf([&] { ParseInteger(text); }),
              "'" + std::string(text) + "' ist kein gültiger Integerwert")
        << text;
  }
}

TEST_F(NumberRules, FormatIntegerPlainDecimalDigits) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {{-5, "-5"},
               {0, "0"},
               {130, "130"},
               {1234567890, "1234567890"},
               {INT64_MIN, "-9223372036854775808"}};
  // INT64_MIN shows the full digits of the most negative value.
  for (const auto& c : cases) EXPECT_EQ(FormatInteger(c.value), c.text);
}

struct ParseDecimalCase {
  const char* text;
  Extended value;
};

// Values chosen so that the expected number is exact or a single correctly rounded
// operation of the digits gathered as an integer.
const ParseDecimalCase kParsedDecimals[] = {
    {"0,125", Ratio(1, 8)},
    {"0,6", Ratio(6, 10)},
    {"0,75", Ratio(3, 4)},
    {",", X(0)},
    {",5", Ratio(1, 2)},
    {"5,", X(5)},
    {"-,5", Ratio(-1, 2)},
    {"1E", X(1)},
    {",E", X(0)},
    {"1e+", X(1)},
    {"1,5E3", X(1500)},
    {"15e-1", Ratio(3, 2)},
    {"  -2,5  ", Ratio(-5, 2)},
    {"+100000", X(100000)},
    {"0001,2500", Ratio(5, 4)},
    {"0,05", kStep005},
    {"0,1", Ratio(1, 10)},
};

TEST_F(NumberRules, ParseDecimalAcceptsTheWindowForm) {
  // The window form uses a comma. The digits on either side of it, and those of an exponent after
  // "E" with or without a sign, may be missing, and spaces may surround the number.
  for (const auto& c : kParsedDecimals) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
  EXPECT_TRUE(ParseDecimal("-0").IsNegative());
  EXPECT_EQ(ParseDecimal("0E4999"), X(0));  // a zero stays zero whatever the exponent
  // Surplus zero digits in the fraction change nothing, and the value is exactly 1.
  EXPECT_EQ(ParseDecimal("1,000000000000000000000000000000000000000000000000000000000"), X(1));
}

TEST_F(NumberRules, ParseDecimalUnderflowIsNoError) {
  // Below the smallest normal value the result turns subnormal and then zero, with no error; a
  // written exponent of -5000, though, is in the refusal list.
  const Extended subnormal = ParseDecimal("1E-4940");
  EXPECT_FALSE(subnormal.IsNormal());
  EXPECT_FALSE(subnormal.IsZero());
  EXPECT_EQ(ParseDecimal("1E-4999"), X(0));
  EXPECT_EQ(ParseDecimal("0,0000001E-4995"), X(0));
}

TEST_F(NumberRules, ParseDecimalAcceptsTheTopOfTheRange) {
  // 1,1E4932 lies below the largest value, 1,18973149535723E4932, so it stays finite, while
  // "1,2E4932" and "1E4933" are refused.
  const Extended big = ParseDecimal("1,1E4932");
  EXPECT_FALSE(big.IsInf());
  EXPECT_GT(big, ParseDecimal("1E4932"));
}

TEST_F(NumberRules, ParseDecimalRefusesNamingTheWholeText) {
  // Refused: a point or a second comma, inner or tab spaces, trailing junk and thousands marks. So
  // are hex forms, doubled signs or E, a space before E, and written exponents of 5000 or more in
  // size.
  const char* cases[] = {"",         "   ",    "+",      "-",          "E5",
                         "E",        "1.5",    "0.75",   "1,5,",       "1,2,3",
                         "1 5",      "\t1",    "1\t",    "1e5x",       "1'000",
                         "0x10",     "$10",    "1E5000", "1E-5000",    "1E99999999999999999999",
                         "1,2E4932", "1E4933", "1E4999", "1,1e+4932x", "--1",
                         "+-1",      "1E+-2",  "1EE2",   "1,5 E2"};
  for (const char* text : cases) {
    EXPECT_EQ(ErrorOf([&] { ParseDecimal(text); }),
              "'" + std::string(text) + "' ist kein gültiger Gleitkommawert")
        << text;
  }
}

struct FormatDecimalCase {
  Extended value;
  const char* text;
};

std::vector<FormatDecimalCase> FormattedDecimals() {
  return {
      {X(0), "0"},
      {-X(0), "0"},
      {Ratio(1, 100000), "1E-5"},
      {Ratio(1, 10000), "0,0001"},
      {Ratio(12345, 100000000), "0,00012345"},
      {X(1000000000000000), "1E15"},
      {X(1500000000000000), "1,5E15"},
      {Ratio(2, 3), "0,666666666666667"},
      {Ratio(-5, 2), "-2,5"},
      {X(999999999999999), "999999999999999"},
      {X(123456789012345), "123456789012345"},
      {X(100000000000000), "100000000000000"},
      {X(1234567890123456), "1,23456789012346E15"},
      {X(2000000000000000000), "2E18"},
      {Ratio(-1, 100000), "-1E-5"},
      {X(1), "1"},
      {X(125) / Ratio(6, 10), "208,333333333333"},
      {X(200) / Ratio(3, 4), "266,666666666667"},
      {Ratio(3, 20), "0,15"},
      {X(3) * kStep005, "0,15"},
      {Ratio(1, 3) * X(3), "1"},
      // 18 digits first: ...0499|95 rounds to ...0500, whose 16th digit then rounds up.
      {X(1000000000000004995), "1,00000000000001E18"},
      {X(1000000000000004949), "1E18"},
      {Ratio(99999999999999995, 100000000000000000), "1"},  // the carry runs through all 15
      {kSmallestNormal, "3,36210314311209E-4932"},
      {kLargest, "1,18973149535723E4932"},
      {kSmallestNormal / X(2), "0"},
      {-kSmallestNormal / X(4), "0"},
  };
}

TEST_F(NumberRules, FormatDecimalFifteenDigitsWithTheWindowComma) {
  // Values get fifteen significant digits, rounded, with trailing zeros dropped and a comma.
  // 0,0001 and 999999999999999 print plainly, while 1E-5 and 1E15 take the "E" form. Negative zero
  // and the half and quarter of the smallest normal value print "0".
  for (const auto& c : FormattedDecimals()) EXPECT_EQ(FormatDecimal(c.value), c.text) << c.text;
}

TEST_F(NumberRules, FormattedIntegersAndStepsReadBack) {
  // Formatting, parsing that text and formatting again must give the same text for these steps and
  // integers.
  for (Extended v : {kStep005, Ratio(1, 10), Ratio(15, 100), Ratio(5, 2), X(100000000000000),
                     Ratio(-12325, 100)}) {
    EXPECT_EQ(FormatDecimal(ParseDecimal(FormatDecimal(v))), FormatDecimal(v));
  }
}

// A Qt program calls setlocale(LC_ALL, ""), so under a German region printf and strtod
// write and read a comma. The conversions must not notice.
TEST(NumberRulesLocale, GermanNumericLocaleChangesNothing) {
  NumericLocale german("de_DE.UTF-8");
  // Skipped where the locale is not installed, since the checks below would prove nothing.
  if (!german.active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  // The probe proves the German locale reached printf, so the tables below would fail if the
  // conversions followed the C library's locale.
  ASSERT_STREQ(probe, "2,5") << "the locale should switch printf to a comma";

  for (const auto& c : kParsedDecimals) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
  // A point is still refused under the German locale.
  EXPECT_EQ(ErrorOf([] { ParseDecimal("1.5"); }), "'1.5' ist kein gültiger Gleitkommawert");
  for (const auto& c : FormattedDecimals()) EXPECT_EQ(FormatDecimal(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace qv
