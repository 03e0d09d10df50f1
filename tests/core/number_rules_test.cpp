#include "number_rules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>

#include "car_error.h"
#include "numeric_locale.h"

namespace qv {
namespace {

// Keeps the arithmetic of the cases at run time, where the program does it.
long double Quotient(long double a, long double b) {
  volatile long double numerator = a;
  return numerator / b;
}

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
  NumericLocale pinned_{"C"};
};

struct SeparatorCase {
  const char* text;
  const char* file;    // ToFileDecimal
  const char* window;  // ToWindowDecimal
};

TEST_F(NumberRules, SeparatorReplacementKeepsEverythingElse) {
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
  for (const auto& c : cases) EXPECT_EQ(FormatInteger(c.value), c.text);
}

struct ParseDecimalCase {
  const char* text;
  long double value;
};

// Values chosen so that the expected number is exact or a single correctly rounded
// operation of the digits gathered as an integer.
const ParseDecimalCase kParsedDecimals[] = {
    {"0,125", 0.125L},   {"0,6", 0.6L},          {"0,75", 0.75L},      {",", 0.0L},
    {",5", 0.5L},        {"5,", 5.0L},           {"-,5", -0.5L},       {"1E", 1.0L},
    {",E", 0.0L},        {"1e+", 1.0L},          {"1,5E3", 1500.0L},   {"15e-1", 1.5L},
    {"  -2,5  ", -2.5L}, {"+100000", 100000.0L}, {"0001,2500", 1.25L},
};

TEST_F(NumberRules, ParseDecimalAcceptsTheWindowForm) {
  for (const auto& c : kParsedDecimals) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
  EXPECT_TRUE(std::signbit(ParseDecimal("-0")));
  EXPECT_EQ(ParseDecimal("0E4999"), 0.0L);  // a zero stays zero whatever the exponent
  EXPECT_EQ(ParseDecimal("1,000000000000000000000000000000000000000000000000000000000"), 1.0L);
}

TEST_F(NumberRules, ParseDecimalUnderflowIsNoError) {
  const long double subnormal = ParseDecimal("1E-4940");
  EXPECT_EQ(std::fpclassify(subnormal), FP_SUBNORMAL);
  EXPECT_EQ(ParseDecimal("1E-4999"), 0.0L);
  EXPECT_EQ(ParseDecimal("0,0000001E-4995"), 0.0L);
}

TEST_F(NumberRules, ParseDecimalAcceptsTheTopOfTheRange) {
  const long double big = ParseDecimal("1,1E4932");
  EXPECT_TRUE(std::isfinite(big));
  EXPECT_GT(big, 1e4932L);
}

TEST_F(NumberRules, ParseDecimalRefusesNamingTheWholeText) {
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
  long double value;
  const char* text;
};

std::vector<FormatDecimalCase> FormattedDecimals() {
  return {
      {0.0L, "0"},
      {-0.0L, "0"},
      {Quotient(1, 100000), "1E-5"},
      {0.0001L, "0,0001"},
      {Quotient(1, 10000), "0,0001"},
      {0.00012345L, "0,00012345"},
      {1e15L, "1E15"},
      {1.5e15L, "1,5E15"},
      {Quotient(2, 3), "0,666666666666667"},
      {-2.5L, "-2,5"},
      {999999999999999.0L, "999999999999999"},
      {123456789012345.0L, "123456789012345"},
      {100000000000000.0L, "100000000000000"},
      {1234567890123456.0L, "1,23456789012346E15"},
      {2e18L, "2E18"},
      {-1e-5L, "-1E-5"},
      {1.0L, "1"},
      {Quotient(125, 0.6L), "208,333333333333"},
      {Quotient(200, 0.75L), "266,666666666667"},
      {Quotient(3, 20), "0,15"},
      {3 * 0.05L, "0,15"},
      {Quotient(1, 3) * 3, "1"},
      // 18 digits first: ...0499|95 rounds to ...0500, whose 16th digit then rounds up.
      {static_cast<long double>(int64_t{1000000000000004995}), "1,00000000000001E18"},
      {static_cast<long double>(int64_t{1000000000000004949}), "1E18"},
      {0.99999999999999995L, "1"},  // the carry runs through all fifteen digits
      {LDBL_MIN, "3,36210314311209E-4932"},
      {LDBL_MAX, "1,18973149535723E4932"},
      {Quotient(LDBL_MIN, 2), "0"},
      {-LDBL_MIN / 4, "0"},
  };
}

TEST_F(NumberRules, FormatDecimalFifteenDigitsWithTheWindowComma) {
  for (const auto& c : FormattedDecimals()) EXPECT_EQ(FormatDecimal(c.value), c.text) << c.text;
}

TEST_F(NumberRules, FormattedIntegersAndStepsReadBack) {
  for (long double v : {0.05L, 0.1L, 0.15L, 2.5L, 1e14L, -123.25L}) {
    EXPECT_EQ(FormatDecimal(ParseDecimal(FormatDecimal(v))), FormatDecimal(v));
  }
}

// A Qt program calls setlocale(LC_ALL, ""), so under a German region printf and strtod
// write and read a comma. The conversions must not notice.
TEST(NumberRulesLocale, GermanNumericLocaleChangesNothing) {
  NumericLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  ASSERT_STREQ(probe, "2,5") << "the locale should switch printf to a comma";

  for (const auto& c : kParsedDecimals) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
  EXPECT_EQ(ErrorOf([] { ParseDecimal("1.5"); }), "'1.5' ist kein gültiger Gleitkommawert");
  for (const auto& c : FormattedDecimals()) EXPECT_EQ(FormatDecimal(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace qv
