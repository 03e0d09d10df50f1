// SPDX-License-Identifier: GPL-3.0-or-later
// qv::Extended and the decimal rules built on it against x86-64 long double, the x87
// arithmetic they were first written in: random operands by the million, compared bit for
// bit. x86-64 only (tests/core/CMakeLists.txt), where long double is that 80-bit format.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>

#include "../sanitized_build.h"
#include "car_definition.h"
#include "car_error.h"
#include "car_format.h"
#include "editor_state.h"
#include "extended_operands.h"
#include "extended_vs_long_double.h"
#include "long_double_rules.h"
#include "number_rules.h"

namespace qv {
namespace {

using differential::AnyOperand;
using differential::Case;
using differential::FromLongDouble;
using differential::Hex;
using differential::MakeCase;
using differential::Mismatch;
using differential::Operation;
using differential::Random;
using differential::ToLongDouble;

// Every seed below is this value plus a fixed offset: the operation's enum value for the operation
// runs, and 100 to 103 for the rule tests. A printed seed and case index therefore replay a
// failure exactly.
constexpr uint64_t kSeed = 0x5EED0013;
// Only this many mismatches per comparison become failure messages; all of them are still counted
// in the tally.
constexpr int kShownMismatches = 10;

// Case counts are for the optimised build; the sanitized build (many times slower) runs
// a fiftieth. QV_DIFFERENTIAL_SCALE multiplies them for a longer hunt.
long Scaled(long count) {
  // A scale below 1, or one atol reads as 0, counts as 1. Example: 3'000'000 cases with scale 2
  // become 6'000'000, and 120'000 in the sanitized build. There, 20'000 would become 400 and is
  // raised to the floor of 1000.
  const char* scale = std::getenv("QV_DIFFERENTIAL_SCALE");
  if (scale != nullptr) count *= std::max(1L, std::atol(scale));
  return kSanitizedBuild ? std::max(count / 50, 1000L) : count;
}

// Compares `count` cases, shows the first few mismatches and prints the tally.
template <class One>
void Compare(const std::string& name, uint64_t seed, long count, One&& one) {
  // Each call makes its own generator, so case i always sees the same draws whatever ran before.
  // `one` returns an empty string when both sides agree, and a description of the difference
  // otherwise.
  Random random(seed);
  long mismatches = 0;
  for (long i = 0; i < count; ++i) {
    const std::string mismatch = one(random);
    // The prefix increment counts every mismatch, but only the first kShownMismatches are
    // reported, each with the seed and index that replay it.
    if (!mismatch.empty() && ++mismatches <= kShownMismatches) {
      ADD_FAILURE() << mismatch << "\n  (seed 0x" << std::hex << seed << std::dec << ", case " << i
                    << ")";
    }
  }
  std::cout << "differential " << name << ": " << count << " operations, " << mismatches
            << " mismatches (seed 0x" << std::hex << seed << std::dec << ")" << std::endl;
  ::testing::Test::RecordProperty("operations", std::to_string(count));
  ::testing::Test::RecordProperty("mismatches", std::to_string(mismatches));
  // Adds one summarising failure, naming the operation and seed, beside the ones reported above.
  EXPECT_EQ(mismatches, 0) << name << ", seed 0x" << std::hex << seed;
}

// ---- the operations ----

struct OperationRun {
  Operation operation;
  long count;
};

// Decimal digits and the comparisons are cheap on the hardware side but printf is not:
// fewer of those.
constexpr OperationRun kOperationRuns[] = {
    {Operation::kAdd, 3'000'000},
    {Operation::kSubtract, 3'000'000},
    {Operation::kMultiply, 3'000'000},
    {Operation::kDivide, 3'000'000},
    {Operation::kEqual, 2'000'000},
    {Operation::kLess, 2'000'000},
    {Operation::kRoundedToInteger, 2'000'000},
    {Operation::kToInt64, 2'000'000},
    {Operation::kFromInteger, 2'000'000},
    {Operation::kRoundedDecimal, 300'000},
};

// Test lists name the operation, not the parameter's bytes.
void PrintTo(const OperationRun& run, std::ostream* out) {
  *out << differential::NameOf(run.operation) << " x " << run.count;
}

class ExtendedOperation : public ::testing::TestWithParam<OperationRun> {};

// Adding the enum value to kSeed gives each operation its own random stream. Adding or removing a
// run therefore does not change another's cases.
TEST_P(ExtendedOperation, MatchesLongDoubleBitForBit) {
  const Operation operation = GetParam().operation;
  Compare(differential::NameOf(operation), kSeed + static_cast<uint64_t>(operation),
          Scaled(GetParam().count),
          [operation](Random& random) { return Mismatch(MakeCase(operation, random)); });
}

// Test names come from the operation's name instead of the parameter's index.
INSTANTIATE_TEST_SUITE_P(Differential, ExtendedOperation, ::testing::ValuesIn(kOperationRuns),
                         [](const auto& info) {
                           return std::string(differential::NameOf(info.param.operation));
                         });

// Builds a value from its raw 80-bit layout: the sign and 15-bit exponent in the high 16 bits,
// then the 64-bit significand with its explicit leading bit. For example, 1 is exponent 0x3FFF
// with only the top significand bit set.
Extended Bits(uint16_t signExponent, uint64_t significand) {
  return Extended::FromBits(signExponent, significand);
}

// b stays default-constructed when a case names only one operand, as the rounding and conversion
// cases below do.
Case Of(Operation operation, Extended a, Extended b = {}) {
  Case c;
  c.operation = operation;
  c.a = a;
  c.b = b;
  return c;
}

TEST(ExtendedDifferential, HandPickedOperationsMatchLongDouble) {
  const Extended zero = Bits(0, 0);
  const Extended one = Bits(0x3FFF, 0x8000000000000000);
  const Extended two = Bits(0x4000, 0x8000000000000000);
  const Extended three = Bits(0x4000, 0xC000000000000000);
  const Extended inf = Bits(0x7FFF, 0x8000000000000000);
  const Extended largest = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
  const Extended smallestNormal = Bits(0x0001, 0x8000000000000000);
  const Extended smallest = Bits(0, 1);
  const Extended quietNan = Bits(0x7FFF, 0xC000000000000123);
  const Extended signallingNan = Bits(0xFFFF, 0x8000000000000456);
  // Operands built bit by bit reach edges that random draws seldom hit: invalid operations,
  // overflow, subnormals, rounding ties, signed zeros, NaN payloads and comparisons with NaN.
  const Case cases[] = {
      Of(Operation::kSubtract, inf, inf),                                 // the default NaN
      Of(Operation::kMultiply, zero, -inf),                               // the default NaN
      Of(Operation::kDivide, zero, -zero),                                // the default NaN
      Of(Operation::kDivide, -inf, inf),                                  // the default NaN
      Of(Operation::kAdd, largest, largest),                              // overflow to infinity
      Of(Operation::kMultiply, -largest, two),                            // overflow to -infinity
      Of(Operation::kDivide, largest, Bits(0x3FFE, 0x8000000000000000)),  // by 0.5
      Of(Operation::kDivide, one, -zero),                                 // -infinity
      Of(Operation::kAdd, smallestNormal, -smallest),  // the largest subnormal number
      Of(Operation::kDivide, smallest, two),           // a tie to even: 0
      Of(Operation::kDivide, Bits(0, 3), two),         // a tie to even: 2
      Of(Operation::kMultiply, smallestNormal, Bits(0x3FFE, 0x8000000000000001)),
      Of(Operation::kAdd, one, Bits(0x3FBF, 0x8000000000000000)),       // 1 + half an ulp: 1
      Of(Operation::kAdd, three, Bits(0x3FBF, 0x8000000000000000)),     // upward to even
      Of(Operation::kSubtract, one, Bits(0x3FBE, 0x8000000000000000)),  // below a power of 2
      Of(Operation::kAdd, zero, -zero),                                 // +0
      Of(Operation::kSubtract, -zero, zero),                            // -0
      Of(Operation::kAdd, signallingNan, one),                          // quietened
      Of(Operation::kMultiply, quietNan, signallingNan),                // which payload wins
      Of(Operation::kDivide, signallingNan, quietNan),
      Of(Operation::kEqual, zero, -zero),
      Of(Operation::kEqual, quietNan, quietNan),
      Of(Operation::kLess, -zero, zero),
      Of(Operation::kLess, -inf, -largest),
      Of(Operation::kLess, one, quietNan),
      Of(Operation::kRoundedToInteger, Bits(0xBFFD, 0xCCCCCCCCCCCCCCCD)),  // -0.4: -0
      Of(Operation::kRoundedToInteger, Bits(0x4000, 0xA000000000000000)),  // 2.5: 2
      Of(Operation::kRoundedToInteger, Bits(0xC000, 0xE000000000000000)),  // -3.5: -4
      Of(Operation::kRoundedToInteger, signallingNan),
      Of(Operation::kToInt64, Bits(0xC03E, 0x8000000000000000)),  // -2^63
      Of(Operation::kToInt64, -zero),
  };
  for (const Case& c : cases) EXPECT_EQ(Mismatch(c), "");

  // These are the extremes of int64_t and 2^53; a 64-bit significand holds every one of them
  // exactly.
  const int64_t integers[] = {0, 1, -1, INT64_MAX, INT64_MIN, INT64_MIN + 1, 1LL << 53};
  for (int64_t n : integers) {
    Case c = Of(Operation::kFromInteger, {});
    c.integer = n;
    EXPECT_EQ(Mismatch(c), "") << n;
  }
  // Each entry rounds a magnitude to a count of decimal digits. The 1-digit entries land on
  // halves, and 0.05L and 0.1L are the step constants the fields use.
  const struct {
    Extended magnitude;
    int count;
  } decimals[] = {
      {largest, 18},
      {smallest, 18},
      {smallestNormal, 18},
      {-one, 18},
      {Bits(0x3FFF, 0xC000000000000000), 1},  // 1.5: 2
      {Bits(0x4000, 0xA000000000000000), 1},  // 2.5: 2
      {FromLongDouble(0.05L), 18},
      {FromLongDouble(0.1L), 19},
  };
  for (const auto& d : decimals) {
    Case c = Of(Operation::kRoundedDecimal, d.magnitude);
    c.digitCount = d.count;
    EXPECT_EQ(Mismatch(c), "");
  }
}

// ---- the decimal rules end to end ----

// A rule's text, or its failure's message.
template <class Rule>
std::string Result(Rule&& rule) {
  // Turns a CarError into text beginning with "error: ", so a rejection on one side and a number
  // on the other show up as a mismatch. Any other exception leaves the test.
  try {
    return rule();
  } catch (const CarError& error) {
    return "error: " + error.message();
  }
}

// The hex bits come before the text, so two parses that format alike yet differ in their last bits
// still disagree.
std::string ParsedAndFormatted(const std::string& text) {
  return Result([&] {
    const Extended x = ParseDecimal(text);
    return Hex(x) + " " + FormatDecimal(x);
  });
}

// The long double result is carried into Extended only so that Hex prints both sides in one
// layout.
std::string ParsedAndFormattedInLongDouble(const std::string& text) {
  return Result([&] {
    const long double x = reference::ParseDecimal(text);
    return Hex(FromLongDouble(x)) + " " + reference::FormatDecimal(x);
  });
}

int Uniform(Random& r, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(r);
}

std::string Digits(Random& r, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + r() % 10);
  return digits;
}

// Texts as a user types them into the window, valid or not: signs, blanks, a comma, long
// digit strings, exponents up to the limits of the range and of the grammar.
std::string DecimalText(Random& r) {
  // One text in eight starts with one to three blanks, and one in three has a sign. The integer
  // part is empty, 20 to 60 digits (5000 in one of fifty of those), leading zeros plus digits, or
  // most often 1 to 6 digits. Example: " -12,5E+17" takes blanks, a sign, a short integer part, a
  // comma fraction and an exponent.
  std::string text(r() % 8 == 0 ? Uniform(r, 1, 3) : 0, ' ');
  if (r() % 3 == 0) text += "-+"[r() % 2];
  switch (r() % 10) {
    case 0:
      break;
    case 1:
      text += Digits(r, r() % 50 == 0 ? 5000 : Uniform(r, 20, 60));
      break;
    case 2:
      text += std::string(Uniform(r, 1, 30), '0') + Digits(r, Uniform(r, 1, 20));
      break;
    default:
      text += Digits(r, Uniform(r, 1, 6));
  }
  // Three texts in five get a comma fraction; one in twenty of those is 30 to 400 digits long.
  if (r() % 5 < 3) {
    text += ',';
    text += Digits(r, r() % 20 == 0 ? Uniform(r, 30, 400) : Uniform(r, 0, 20));
  }
  // Three texts in ten get an exponent marker. A sign follows it in three cases of four, and the
  // number, when there is one, is small or sits around either limit.
  if (r() % 10 < 3) {
    text += "Ee"[r() % 2];
    if (r() % 4 != 0) text += "-+"[r() % 2];
    switch (r() % 6) {
      case 0:
        break;  // an exponent marker alone
      case 1:
        text += std::to_string(Uniform(r, 4925, 4960));
        break;
      case 2:
        text += std::to_string(Uniform(r, 4990, 5010));
        break;
      default:
        text += std::to_string(Uniform(r, 0, 40));
    }
  }
  if (r() % 10 == 0) text += std::string(Uniform(r, 1, 3), ' ');
  // One text in twenty gets a stray character at any place, the end included, since the bound is
  // size + 1.
  if (r() % 20 == 0) text.insert(r() % (text.size() + 1), 1, ".a+-, E"[r() % 7]);
  return text;
}

// Both sides parse and format the same text; each result is the bits and the text, or the error
// message.
TEST(ExtendedRules, ParseDecimalAndFormatDecimalMatchLongDouble) {
  Compare("ParseDecimal+FormatDecimal", kSeed + 100, Scaled(200'000), [](Random& r) {
    const std::string text = DecimalText(r);
    const std::string got = ParsedAndFormatted(text);
    const std::string want = ParsedAndFormattedInLongDouble(text);
    return got == want ? "" : "'" + text + "': " + got + ", long double " + want;
  });
}

TEST(ExtendedRules, FormatDecimalMatchesLongDoubleOnAnyNumber) {
  Compare("FormatDecimal", kSeed + 101, Scaled(200'000), [](Random& r) {
    const Extended x = AnyOperand(r);
    const std::string got = FormatDecimal(x);
    const std::string want = reference::FormatDecimal(ToLongDouble(x));
    return got == want ? "" : Hex(x) + ": " + got + ", long double " + want;
  });
}

constexpr Parameter kDecimalParameters[] = {Parameter::kEnginefriction, Parameter::kViscosity,
                                            Parameter::kNonslidesector, Parameter::kSteering,
                                            Parameter::kElasticity};

// Texts near the steps and their halves, where rounding the quotient decides, and
// values whose step count leaves 32 or 64 bits or the range.
std::string StepText(Random& r) {
  // Case 1 example: a draw of -13 gives -325 thousandths, written "-0,325", and 7 gives "0,175".
  // Cases 2 and 3 give values from 1E8 to 9E20 and near the top of the range. The remaining two of
  // six are decimals with an integer part from -1 to 4 and up to 22 fraction digits.
  switch (r() % 6) {
    case 0:
      return DecimalText(r);
    case 1: {  // a multiple of 0,025, maybe a hair above
      const int thousandths = Uniform(r, -40, 200) * 25;
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%s%d,%03d", thousandths < 0 ? "-" : "",
                    std::abs(thousandths) / 1000, std::abs(thousandths) % 1000);
      // A third of these get 10 to 25 more digits ending in 1. The value then lies just past the
      // multiple, away from zero, and never on it.
      return buffer + (r() % 3 == 0 ? Digits(r, Uniform(r, 10, 25)) + "1" : "");
    }
    case 2:
      return std::to_string(Uniform(r, 1, 9)) + "E" + std::to_string(Uniform(r, 8, 20));
    case 3:
      return std::to_string(Uniform(r, 1, 9)) + "E" + std::to_string(Uniform(r, 4928, 4932));
    default:
      return std::to_string(Uniform(r, -1, 4)) + "," + Digits(r, Uniform(r, 0, 22));
  }
}

TEST(ExtendedRules, StepCountsMatchLongDouble) {
  Compare("LeaveField", kSeed + 102, Scaled(100'000), [](Random& r) {
    const Parameter p = kDecimalParameters[r() % std::size(kDecimalParameters)];
    const TextField& field = FieldOf(p);
    // A fresh state with acceleration 200, viscosity 0,6 and engine friction 0,05 gives the top
    // speed its operands. The drawn text then replaces the tested field, which may be one of those
    // two.
    EditorState state;
    CarDefinition& car = state.car;
    car.acceleration = "200";
    car.viscosity = "0,6";
    car.enginefriction = "0,05";
    const std::string text = StepText(r);
    car.*field.member = text;

    // A marker: a field whose scale has no top speed must leave it as it is, and the reference
    // side appends the same word for those fields.
    state.topSpeed = "before";
    const std::string got = Result([&] {
      LeaveField(state, p);
      return std::to_string(state.positions[static_cast<int>(p)]) + " " + state.topSpeed;
    });
    const std::string want = Result([&] {
      // The reference computes the step count in long double, and the position is that count
      // clamped to 0 through the field's maximum. Steering counts tenths; the other fields count
      // twentieths.
      const long double step = p == Parameter::kSteering ? 0.1L : 0.05L;
      const int32_t count = reference::StepOf(ToWindowDecimal(text), step);
      const std::string position = std::to_string(std::clamp(count, 0, field.scale.maximum));
      if (!field.scale.topSpeed) return position + " before";
      return position + " " +
             reference::TopSpeedText(car.acceleration, car.viscosity, car.enginefriction);
    });
    return got == want
               ? ""
               : std::string(field.name) + " '" + text + "': " + got + ", long double " + want;
  });
}

// Divisors that cancel, overflow or vanish; accelerations of any size.
std::string DivisorText(Random& r) {
  // Case 1 gives divisors near the bottom of the range and case 2 one near the top. The other
  // three of five are decimals with an integer part from -2 to 5.
  switch (r() % 5) {
    case 0:
      return DecimalText(r);
    case 1:
      return "1E-" + std::to_string(Uniform(r, 4925, 4950));
    case 2:
      return "1,1E4932";
    default:
      return std::to_string(Uniform(r, -2, 5)) + "," + Digits(r, Uniform(r, 0, 20));
  }
}

TEST(ExtendedRules, TopSpeedMatchesLongDouble) {
  Compare("TopSpeedText", kSeed + 103, Scaled(100'000), [](Random& r) {
    CarDefinition car;
    car.acceleration = r() % 4 == 0 ? DecimalText(r) : std::to_string(Uniform(r, 0, 400));
    car.viscosity = DivisorText(r);
    // One engine friction in four is the viscosity with a minus sign in front. The divisor sum can
    // then be zero, or the text invalid when the viscosity already had a sign.
    car.enginefriction = r() % 4 == 0 ? "-" + car.viscosity : DivisorText(r);
    const std::string got = Result([&] { return TopSpeedText(car); });
    const std::string want = Result([&] {
      return reference::TopSpeedText(car.acceleration, car.viscosity, car.enginefriction);
    });
    return got == want ? ""
                       : "'" + car.acceleration + "' / ('" + car.viscosity + "' + '" +
                             car.enginefriction + "'): " + got + ", long double " + want;
  });
}

// 0,05 and 0,1 have no exact binary form, so this checks that each step carries the same rounded
// bits as the long double literal.
TEST(ExtendedRules, StepsAreTheLongDoubleConstants) {
  EXPECT_EQ(Hex(FieldOf(Parameter::kEnginefriction).scale.step), Hex(FromLongDouble(0.05L)));
  EXPECT_EQ(Hex(FieldOf(Parameter::kViscosity).scale.step), Hex(FromLongDouble(0.05L)));
  EXPECT_EQ(Hex(FieldOf(Parameter::kNonslidesector).scale.step), Hex(FromLongDouble(0.05L)));
  EXPECT_EQ(Hex(FieldOf(Parameter::kSteering).scale.step), Hex(FromLongDouble(0.1L)));
  EXPECT_EQ(Hex(FieldOf(Parameter::kElasticity).scale.step), Hex(FromLongDouble(0.05L)));
}

TEST(ExtendedRules, HandPickedTextsMatchLongDouble) {
  // Texts at the edges: near the bottom and top of the range, halves and quarters such as 0,125,
  // 2,5 and 999999999999999,5, powers of ten around 1E15 to 1E18, and malformed texts like "," and
  // "1E".
  const char* const texts[] = {
      "1E-4940",  "1E-4951", "1E-4952", "1,1E4932",   "1,18973149535723176502E4932",
      "1,2E4932", "0,05",    "0,1",     "0,125",      "0,375",
      "2,5",      "1,75",    "2,25",    "1E17",       "1E18",
      "0,0001",   "0,00001", "1E15",    "1,5E15",     "999999999999999,5",
      "-0",       ",",       "1E",      "4999E-4999",
  };
  for (const char* text : texts) {
    EXPECT_EQ(ParsedAndFormatted(text), ParsedAndFormattedInLongDouble(text)) << text;
  }
  // Texts the random ones rarely or never make: blanks are spaces only, the separator
  // is the comma only, and a sign or a marker stands only where the grammar has one.
  for (const char* text : {"\t1", "1\t", "1.5", "1 000", " +,e- ", "+-1", "1e+-2", "E5"}) {
    EXPECT_EQ(ParsedAndFormatted(text), ParsedAndFormattedInLongDouble(text)) << text;
  }
}

}  // namespace
}  // namespace qv
