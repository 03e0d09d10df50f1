// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "car_definition.h"
#include "car_format.h"
#include "car_error.h"
#include "number_rules.h"
#include "numeric_locale.h"

namespace qv {
namespace {

using P = Parameter;
using Texts = std::vector<std::pair<Parameter, const char*>>;

// A position no case below expects, so a position that was not set shows.
constexpr int32_t kUntouched = 3;
constexpr const char* kOldTopSpeed = "(old top speed)";

std::string& TextOf(CarDefinition& car, Parameter p) { return car.*Info(p).field; }

class Parameters : public ::testing::Test {
 protected:
  void SetUp() override { positions.fill(kUntouched); }

  void Set(const Texts& texts) {
    for (const auto& [p, text] : texts) TextOf(car, p) = text;
  }

  // Runs `operation` and returns its error message, or "" when it completed.
  template <typename Operation>
  std::string ErrorOf(Operation operation) {
    try {
      operation();
    } catch (const CarError& error) {
      return error.what();
    }
    return "";
  }

  // Every position but that of `p` still untouched.
  void ExpectOthersUntouched(Parameter p) {
    for (int i = 0; i < kParameterCount; ++i) {
      if (i != static_cast<int>(p)) {
        EXPECT_EQ(positions[i], kUntouched) << Info(P(i)).name;
      }
    }
  }

  NumericLocale pinned_{"C"};
  CarDefinition car;  // acceleration "200", enginefriction "0", viscosity "0,6"
  TrackbarPositions positions;
  std::string topSpeed = kOldTopSpeed;
};

TEST_F(Parameters, TableRowsMatchTheirParameterAndField) {
  for (int i = 0; i < kParameterCount; ++i) {
    const ParameterInfo& info = Info(P(i));
    EXPECT_EQ(info.id, P(i));
    const TextField* field = nullptr;
    for (int k = 0; k < kTextFieldCount; ++k) {
      if (std::string(kTextFields[k].name) == info.name) field = &kTextFields[k];
    }
    ASSERT_NE(field, nullptr) << info.name;
    EXPECT_EQ(field->member, info.field) << info.name;
  }
}

struct LeaveCase {
  Parameter p;
  Texts before;          // texts set before the field is left
  int32_t position;      // position of p afterwards (kUntouched: not set)
  const char* topSpeed;  // afterwards
  Texts after;           // texts afterwards
  const char* error;     // "" when LeaveField completes
};

const LeaveCase kLeaveCases[] = {
    // Integer parameters: the text stays; only acceleration touches the divisors and the top speed.
    {P::acceleration,
     {{P::acceleration, "125"}},
     12,
     "208,333333333333",
     {{P::acceleration, "125"}},
     ""},
    {P::acceleration,
     {{P::acceleration, "125"}, {P::viscosity, "0.75"}, {P::enginefriction, "0.0"}},
     12,
     "166,666666666667",
     {{P::viscosity, "0,75"}, {P::enginefriction, "0,0"}},
     ""},
    {P::grip,
     {{P::grip, "255"}, {P::viscosity, "0.75"}},
     25,
     kOldTopSpeed,
     {{P::grip, "255"}, {P::viscosity, "0.75"}},
     ""},
    {P::slidebraking, {{P::slidebraking, "7"}}, 1, kOldTopSpeed, {}, ""},
    {P::slidebraking, {{P::slidebraking, "-7"}}, 0, kOldTopSpeed, {}, ""},
    {P::slidebraking, {{P::slidebraking, "-4"}}, 0, kOldTopSpeed, {}, ""},
    {P::slidebraking, {{P::slidebraking, "105"}}, 20, kOldTopSpeed, {}, ""},
    {P::grip, {{P::grip, "999"}}, 40, kOldTopSpeed, {}, ""},
    {P::braking, {{P::braking, " 40"}}, 8, kOldTopSpeed, {{P::braking, " 40"}}, ""},
    {P::weight, {{P::weight, "1000"}}, 20, kOldTopSpeed, {}, ""},
    {P::weight, {{P::weight, "700"}}, 14, kOldTopSpeed, {}, ""},
    {P::weight, {{P::weight, "500"}}, 10, kOldTopSpeed, {}, ""},
    {P::weight, {{P::weight, "99"}}, 1, kOldTopSpeed, {}, ""},
    {P::weight, {{P::weight, "$3E8"}}, 20, kOldTopSpeed, {{P::weight, "$3E8"}}, ""},
    {P::weight, {{P::weight, "2050"}}, 40, kOldTopSpeed, {}, ""},
    {P::weight, {{P::weight, "-1000"}}, 0, kOldTopSpeed, {}, ""},
    // Decimal parameters: normalised, rounded to the nearest step, ties to the even step.
    {P::viscosity,
     {{P::viscosity, "0.75"}, {P::enginefriction, "0.0"}},
     15,
     "266,666666666667",
     {{P::viscosity, "0,75"}, {P::enginefriction, "0,0"}},
     ""},
    {P::enginefriction, {{P::enginefriction, "0,125"}}, 2, "275,862068965517", {}, ""},
    {P::enginefriction, {{P::enginefriction, "0,375"}}, 8, "205,128205128205", {}, ""},
    {P::steering, {{P::steering, "1,75"}}, 18, kOldTopSpeed, {}, ""},
    {P::steering, {{P::steering, "2,25"}}, 22, kOldTopSpeed, {}, ""},
    {P::steering, {{P::steering, "2,5"}}, 25, kOldTopSpeed, {}, ""},
    {P::nonslidesector,
     {{P::nonslidesector, "0.2"}, {P::viscosity, "0.75"}},
     4,
     kOldTopSpeed,
     {{P::nonslidesector, "0,2"}, {P::viscosity, "0.75"}},
     ""},
    {P::viscosity, {{P::viscosity, "5"}}, 20, "40", {}, ""},
    {P::viscosity, {{P::viscosity, "-1"}}, 0, "-200", {}, ""},
    {P::elasticity, {{P::elasticity, "3"}}, 20, kOldTopSpeed, {}, ""},
    {P::viscosity, {{P::viscosity, "100000"}, {P::acceleration, "1"}}, 20, "1E-5", {}, ""},
    {P::viscosity, {{P::viscosity, "107374182,35"}}, 20, "1,86264515009832E-6", {}, ""},
    {P::viscosity, {{P::viscosity, "-107374182,4"}}, 0, "-1,86264514923096E-6", {}, ""},
    // Top speed undefined: viscosity is exactly minus enginefriction; acceleration is not read.
    {P::viscosity, {{P::viscosity, "0"}}, 0, "undefined", {}, ""},
    {P::enginefriction,
     {{P::enginefriction, "-0,5"}, {P::viscosity, "0,5"}},
     0,
     "undefined",
     {},
     ""},
    {P::acceleration,
     {{P::acceleration, "$64"}, {P::enginefriction, "-0,5"}, {P::viscosity, "0,5"}},
     10,
     "undefined",
     {},
     ""},

    // Failures: what was done before the failing step stays done.
    {P::acceleration,
     {{P::acceleration, "1,5"}, {P::viscosity, "0.75"}, {P::enginefriction, "0.0"}},
     kUntouched,
     kOldTopSpeed,
     {{P::viscosity, "0.75"}, {P::enginefriction, "0.0"}},
     "'1,5' ist kein gültiger Integerwert"},
    {P::acceleration,
     {{P::acceleration, "$64"}, {P::viscosity, "0.75"}},
     10,
     kOldTopSpeed,
     {{P::viscosity, "0,75"}, {P::acceleration, "$64"}},
     "'$64' ist kein gültiger Gleitkommawert"},
    {P::acceleration,
     {{P::viscosity, "1,1E4932"}, {P::enginefriction, "1.1E4932"}},
     20,
     kOldTopSpeed,
     {{P::enginefriction, "1,1E4932"}},
     "Gleitkommaüberlauf"},
    {P::braking,
     {{P::braking, "40 "}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'40 ' ist kein gültiger Integerwert"},
    {P::viscosity,
     {{P::viscosity, ""}, {P::enginefriction, "0.5"}},
     kUntouched,
     kOldTopSpeed,
     {{P::enginefriction, "0,5"}},
     "'' ist kein gültiger Gleitkommawert"},
    {P::nonslidesector,
     {{P::nonslidesector, "1.5x"}},
     kUntouched,
     kOldTopSpeed,
     {{P::nonslidesector, "1,5x"}},
     "'1,5x' ist kein gültiger Gleitkommawert"},
    {P::viscosity,
     {{P::viscosity, "1E17"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'2E18' ist kein gültiger Integerwert"},
    {P::viscosity,
     {{P::viscosity, "107374182,4"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'2147483648' ist kein gültiger Integerwert"},
    {P::viscosity,
     {{P::viscosity, "-107374182,45"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'-2147483649' ist kein gültiger Integerwert"},
    {P::steering,
     {{P::steering, "1E10"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'100000000000' ist kein gültiger Integerwert"},
    {P::viscosity,
     {{P::viscosity, "1E18"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "Ungültige Gleitkommaoperation"},
    {P::elasticity,
     {{P::elasticity, "-1E18"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "Ungültige Gleitkommaoperation"},
    {P::viscosity, {{P::viscosity, "1E4931"}}, kUntouched, kOldTopSpeed, {}, "Gleitkommaüberlauf"},
    {P::enginefriction,
     {{P::enginefriction, "0.1"}, {P::viscosity, "0.5"}, {P::acceleration, "abc"}},
     2,
     kOldTopSpeed,
     {{P::enginefriction, "0,1"}, {P::viscosity, "0,5"}},
     "'abc' ist kein gültiger Gleitkommawert"},
};

TEST_F(Parameters, LeaveFieldSetsPositionNormalisesAndStopsAtTheFirstFailure) {
  for (const LeaveCase& c : kLeaveCases) {
    car = CarDefinition();
    positions.fill(kUntouched);
    topSpeed = kOldTopSpeed;
    Set(c.before);
    SCOPED_TRACE(std::string(Info(c.p).name) + " <- '" + TextOf(car, c.p) + "'");
    CarDefinition expected = car;
    for (const auto& [p, text] : c.after) TextOf(expected, p) = text;

    EXPECT_EQ(ErrorOf([&] { LeaveField(car, positions, topSpeed, c.p); }), c.error);
    EXPECT_EQ(positions[static_cast<int>(c.p)], c.position);
    EXPECT_EQ(topSpeed, c.topSpeed);
    EXPECT_EQ(car, expected);  // only the texts of `after` changed
    ExpectOthersUntouched(c.p);
  }
}

// Expected field text of a decimal position, worked out in hundredths.
std::string StepText(int position, int hundredthsPerStep) {
  const int h = position * hundredthsPerStep;
  std::string text = std::to_string(h / 100);
  if (h % 100 != 0) {
    text += ',' + std::to_string(h % 100 / 10);
    if (h % 10 != 0) text += std::to_string(h % 10);
  }
  return text;
}

TEST_F(Parameters, EveryTrackbarPositionWritesItsValueAndLeavesBackToIt) {
  // The steps are the extended values nearest to 0.1 and 0.05.
  const Extended tenth = ParseDecimal("0,1");
  const Extended twentieth = ParseDecimal("0,05");
  for (int i = 0; i < kParameterCount; ++i) {
    const ParameterInfo& info = Info(P(i));
    if (info.kind == ParameterKind::Decimal) {
      EXPECT_TRUE(info.step == tenth || info.step == twentieth) << info.name;
    }
    for (int32_t position = 0; position <= info.maximum; ++position) {
      SCOPED_TRACE(std::string(info.name) + " at " + std::to_string(position));
      car = CarDefinition();
      MoveTrackbar(car, positions, topSpeed, info.id, position);
      const std::string expected = info.kind == ParameterKind::Integer
                                       ? std::to_string(position * info.factor)
                                       : StepText(position, info.step == tenth ? 10 : 5);
      EXPECT_EQ(car.*info.field, expected);
      EXPECT_EQ(positions[i], position);

      positions[i] = kUntouched;
      LeaveField(car, positions, topSpeed, info.id);
      EXPECT_EQ(positions[i], position);
      EXPECT_EQ(car.*info.field, expected);  // leaving keeps a text the trackbar wrote
    }
  }
}

struct MoveCase {
  Parameter p;
  int32_t position;
  Texts before;
  const char* text;      // of p afterwards
  const char* topSpeed;  // afterwards
  const char* error;
};

const MoveCase kMoveCases[] = {
    {P::acceleration, 13, {{P::acceleration, "125"}}, "130", "216,666666666667", ""},
    {P::enginefriction, 3, {}, "0,15", "266,666666666667", ""},
    {P::viscosity, 0, {}, "0", "undefined", ""},
    {P::viscosity,
     7,
     {{P::enginefriction, "x"}},
     "0,35",
     kOldTopSpeed,
     "'x' ist kein gültiger Gleitkommawert"},
    {P::nonslidesector, 7, {{P::viscosity, "x"}}, "0,35", kOldTopSpeed, ""},
    {P::weight, 20, {}, "1000", kOldTopSpeed, ""},
    {P::weight, 14, {}, "700", kOldTopSpeed, ""},
    {P::enginefriction,
     5,
     {{P::viscosity, "abc"}},
     "0,25",
     kOldTopSpeed,
     "'abc' ist kein gültiger Gleitkommawert"},
    {P::acceleration, 40, {{P::viscosity, "1E-4931"}}, "400", kOldTopSpeed, "Gleitkommaüberlauf"},
};

TEST_F(Parameters, MoveTrackbarRewritesTheFieldBeforeTheTopSpeed) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(std::string(Info(c.p).name) + " to " + std::to_string(c.position));
    car = CarDefinition();
    positions.fill(kUntouched);
    topSpeed = kOldTopSpeed;
    Set(c.before);
    EXPECT_EQ(ErrorOf([&] { MoveTrackbar(car, positions, topSpeed, c.p, c.position); }), c.error);
    EXPECT_EQ(TextOf(car, c.p), c.text);
    EXPECT_EQ(positions[static_cast<int>(c.p)], c.position);
    EXPECT_EQ(topSpeed, c.topSpeed);
    ExpectOthersUntouched(c.p);
  }
}

struct TopSpeedCase {
  const char* acceleration;
  const char* enginefriction;
  const char* viscosity;
  const char* text;   // when it completes
  const char* error;  // "" when it completes
};

const TopSpeedCase kTopSpeedCases[] = {
    {"220", "0", "0,75", "293,333333333333", ""},
    {"125", "0", "0,6", "208,333333333333", ""},
    {"200", "0", "0,75", "266,666666666667", ""},
    {"250", "0", "0,75", "333,333333333333", ""},
    {"200", "0,1", "0,25", "571,428571428571", ""},
    {"1,5", "0", "0,5", "3", ""},  // acceleration is read as a decimal here
    {"-100", "0", "0,5", "-200", ""},
    {"x", "0", "0", "undefined", ""},
    {"x", "-0", "0", "undefined", ""},
    {"x", "-0,5", "0,5", "undefined", ""},
    {"1E-4000", "0", "1E1000", "0", ""},  // underflow is no error
    // Read in the order viscosity, enginefriction, acceleration; the first refusal names its text.
    {"a", "e", "v", "", "'v' ist kein gültiger Gleitkommawert"},
    {"a", "e", "1", "", "'e' ist kein gültiger Gleitkommawert"},
    {"a", "0", "1", "", "'a' ist kein gültiger Gleitkommawert"},
    {"1", "1,1E4932", "1,1E4932", "", "Gleitkommaüberlauf"},
    {"1E4000", "0", "1E-1000", "", "Gleitkommaüberlauf"},
};

TEST_F(Parameters, TopSpeedTextDividesAccelerationByTheSum) {
  for (const TopSpeedCase& c : kTopSpeedCases) {
    SCOPED_TRACE(std::string(c.acceleration) + " / (" + c.viscosity + " + " + c.enginefriction +
                 ")");
    car.acceleration = c.acceleration;
    car.enginefriction = c.enginefriction;
    car.viscosity = c.viscosity;
    std::string text;
    EXPECT_EQ(ErrorOf([&] { text = TopSpeedText(car); }), c.error);
    EXPECT_EQ(text, c.text);
  }
}

// Under a German region printf writes a comma; the window's rules must not notice.
TEST_F(Parameters, LeaveFieldUnderAGermanNumericLocale) {
  NumericLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  car.viscosity = "0.75";
  LeaveField(car, positions, topSpeed, P::viscosity);
  EXPECT_EQ(car.viscosity, "0,75");
  EXPECT_EQ(positions[static_cast<int>(P::viscosity)], 15);
  EXPECT_EQ(topSpeed, "266,666666666667");
  MoveTrackbar(car, positions, topSpeed, P::steering, 17);
  EXPECT_EQ(car.steering, "1,7");
  car.steering = "1,75";
  LeaveField(car, positions, topSpeed, P::steering);
  EXPECT_EQ(positions[static_cast<int>(P::steering)], 18);
}

}  // namespace
}  // namespace qv
