// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "car_definition.h"
#include "car_error.h"
#include "car_format.h"
#include "editor_state.h"
#include "number_rules.h"
#include "numeric_locale.h"

namespace qv {
namespace {

using P = Parameter;
using Texts = std::vector<std::pair<Parameter, const char*>>;

// A position no case below expects, so a position that was not set shows.
constexpr int32_t kUntouched = 3;
// The top speed text is set before each case, and seeing it afterwards shows the top speed was not
// computed again.
constexpr const char* kOldTopSpeed = "(old top speed)";

// Returns a reference into `car` through the member pointer FieldOf gives for `p`, so writes reach
// the car.
std::string& TextOf(CarDefinition& car, Parameter p) { return car.*FieldOf(p).member; }

class Parameters : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every position starts at the marker, so ExpectOthersUntouched can spot a stray write.
    positions.fill(kUntouched);
    topSpeed = kOldTopSpeed;
  }

  void Set(const Texts& texts) {
    // Writes each listed text into its field of the car, and fields not listed keep their values.
    for (const auto& [p, text] : texts) TextOf(car, p) = text;
  }

  // Runs `operation` and returns its error message, or "" when it completed.
  template <typename Operation>
  std::string ErrorOf(Operation operation) {
    // Unlike the number rules helper, completion yields "", so the result compares directly with
    // the error column of the tables.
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
        // The failure message names the field whose position changed.
        EXPECT_EQ(positions[i], kUntouched) << FieldOf(P(i)).name;
      }
    }
  }

  // Declared before `state`, so the C numeric locale is in force while `state` is built and is put
  // back only after `state` is destroyed.
  NumericLocale pinned_{"C"};
  EditorState state;
  // These references point into `state`, so what a test sets here is what LeaveField and
  // MoveTrackbar read.
  CarDefinition& car = state.car;  // acceleration "200", enginefriction "0", viscosity "0,6"
  TrackbarPositions& positions = state.positions;
  std::string& topSpeed = state.topSpeed;
};

struct LeaveCase {
  Parameter p;
  Texts before;          // texts set before the field is left
  int32_t position;      // position of p afterwards (kUntouched: not set)
  const char* topSpeed;  // afterwards
  Texts after;           // texts afterwards
  const char* error;     // "" when LeaveField completes
};

// Integer positions divide by the scale factor, are not rounded to nearest and are clamped to
// 0..maximum: weight 99 / 50 = 1,98 gives 1, and 2050 / 50 = 41 gives 40. Decimal positions divide
// by the step, with ties going to the even position: enginefriction 0,125 / 0,05 = 2,5 gives 2,
// and 0,375 gives 8. The quotient must fit an integer, so viscosity 107374182,4 / 0,05 =
// 2147483648 is refused. The top speed is acceleration / (viscosity + enginefriction), e.g. 125 /
// (0,6 + 0) = 208,333333333333.
const LeaveCase kLeaveCases[] = {
    // Integer parameters: the text stays; only acceleration touches the divisors and the top speed.
    {P::kAcceleration,
     {{P::kAcceleration, "125"}},
     12,
     "208,333333333333",
     {{P::kAcceleration, "125"}},
     ""},
    {P::kAcceleration,
     {{P::kAcceleration, "125"}, {P::kViscosity, "0.75"}, {P::kEnginefriction, "0.0"}},
     12,
     "166,666666666667",
     {{P::kViscosity, "0,75"}, {P::kEnginefriction, "0,0"}},
     ""},
    {P::kGrip,
     {{P::kGrip, "255"}, {P::kViscosity, "0.75"}},
     25,
     kOldTopSpeed,
     {{P::kGrip, "255"}, {P::kViscosity, "0.75"}},
     ""},
    {P::kSlidebraking, {{P::kSlidebraking, "7"}}, 1, kOldTopSpeed, {}, ""},
    {P::kSlidebraking, {{P::kSlidebraking, "-7"}}, 0, kOldTopSpeed, {}, ""},
    {P::kSlidebraking, {{P::kSlidebraking, "-4"}}, 0, kOldTopSpeed, {}, ""},
    {P::kSlidebraking, {{P::kSlidebraking, "105"}}, 20, kOldTopSpeed, {}, ""},
    {P::kGrip, {{P::kGrip, "999"}}, 40, kOldTopSpeed, {}, ""},
    {P::kBraking, {{P::kBraking, " 40"}}, 8, kOldTopSpeed, {{P::kBraking, " 40"}}, ""},
    {P::kWeight, {{P::kWeight, "1000"}}, 20, kOldTopSpeed, {}, ""},
    {P::kWeight, {{P::kWeight, "700"}}, 14, kOldTopSpeed, {}, ""},
    {P::kWeight, {{P::kWeight, "500"}}, 10, kOldTopSpeed, {}, ""},
    {P::kWeight, {{P::kWeight, "99"}}, 1, kOldTopSpeed, {}, ""},
    {P::kWeight, {{P::kWeight, "$3E8"}}, 20, kOldTopSpeed, {{P::kWeight, "$3E8"}}, ""},
    {P::kWeight, {{P::kWeight, "2050"}}, 40, kOldTopSpeed, {}, ""},
    {P::kWeight, {{P::kWeight, "-1000"}}, 0, kOldTopSpeed, {}, ""},
    // Decimal parameters: normalised, rounded to the nearest step, ties to the even step.
    {P::kViscosity,
     {{P::kViscosity, "0.75"}, {P::kEnginefriction, "0.0"}},
     15,
     "266,666666666667",
     {{P::kViscosity, "0,75"}, {P::kEnginefriction, "0,0"}},
     ""},
    {P::kEnginefriction, {{P::kEnginefriction, "0,125"}}, 2, "275,862068965517", {}, ""},
    {P::kEnginefriction, {{P::kEnginefriction, "0,375"}}, 8, "205,128205128205", {}, ""},
    {P::kSteering, {{P::kSteering, "1,75"}}, 18, kOldTopSpeed, {}, ""},
    {P::kSteering, {{P::kSteering, "2,25"}}, 22, kOldTopSpeed, {}, ""},
    {P::kSteering, {{P::kSteering, "2,5"}}, 25, kOldTopSpeed, {}, ""},
    {P::kNonslidesector,
     {{P::kNonslidesector, "0.2"}, {P::kViscosity, "0.75"}},
     4,
     kOldTopSpeed,
     {{P::kNonslidesector, "0,2"}, {P::kViscosity, "0.75"}},
     ""},
    {P::kViscosity, {{P::kViscosity, "5"}}, 20, "40", {}, ""},
    {P::kViscosity, {{P::kViscosity, "-1"}}, 0, "-200", {}, ""},
    {P::kElasticity, {{P::kElasticity, "3"}}, 20, kOldTopSpeed, {}, ""},
    {P::kViscosity, {{P::kViscosity, "100000"}, {P::kAcceleration, "1"}}, 20, "1E-5", {}, ""},
    {P::kViscosity, {{P::kViscosity, "107374182,35"}}, 20, "1,86264515009832E-6", {}, ""},
    {P::kViscosity, {{P::kViscosity, "-107374182,4"}}, 0, "-1,86264514923096E-6", {}, ""},
    // Top speed undefined: viscosity is exactly minus enginefriction; acceleration is not read.
    {P::kViscosity, {{P::kViscosity, "0"}}, 0, "undefined", {}, ""},
    {P::kEnginefriction,
     {{P::kEnginefriction, "-0,5"}, {P::kViscosity, "0,5"}},
     0,
     "undefined",
     {},
     ""},
    {P::kAcceleration,
     {{P::kAcceleration, "$64"}, {P::kEnginefriction, "-0,5"}, {P::kViscosity, "0,5"}},
     10,
     "undefined",
     {},
     ""},

    // Failures: what was done before the failing step stays done.
    {P::kAcceleration,
     {{P::kAcceleration, "1,5"}, {P::kViscosity, "0.75"}, {P::kEnginefriction, "0.0"}},
     kUntouched,
     kOldTopSpeed,
     {{P::kViscosity, "0.75"}, {P::kEnginefriction, "0.0"}},
     "'1,5' ist kein gültiger Integerwert"},
    {P::kAcceleration,
     {{P::kAcceleration, "$64"}, {P::kViscosity, "0.75"}},
     10,
     kOldTopSpeed,
     {{P::kViscosity, "0,75"}, {P::kAcceleration, "$64"}},
     "'$64' ist kein gültiger Gleitkommawert"},
    {P::kAcceleration,
     {{P::kViscosity, "1,1E4932"}, {P::kEnginefriction, "1.1E4932"}},
     20,
     kOldTopSpeed,
     {{P::kEnginefriction, "1,1E4932"}},
     "Gleitkommaüberlauf"},
    {P::kBraking,
     {{P::kBraking, "40 "}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'40 ' ist kein gültiger Integerwert"},
    {P::kViscosity,
     {{P::kViscosity, ""}, {P::kEnginefriction, "0.5"}},
     kUntouched,
     kOldTopSpeed,
     {{P::kEnginefriction, "0,5"}},
     "'' ist kein gültiger Gleitkommawert"},
    {P::kNonslidesector,
     {{P::kNonslidesector, "1.5x"}},
     kUntouched,
     kOldTopSpeed,
     {{P::kNonslidesector, "1,5x"}},
     "'1,5x' ist kein gültiger Gleitkommawert"},
    {P::kViscosity,
     {{P::kViscosity, "1E17"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'2E18' ist kein gültiger Integerwert"},
    {P::kViscosity,
     {{P::kViscosity, "107374182,4"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'2147483648' ist kein gültiger Integerwert"},
    {P::kViscosity,
     {{P::kViscosity, "-107374182,45"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'-2147483649' ist kein gültiger Integerwert"},
    {P::kSteering,
     {{P::kSteering, "1E10"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "'100000000000' ist kein gültiger Integerwert"},
    {P::kViscosity,
     {{P::kViscosity, "1E18"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "Ungültige Gleitkommaoperation"},
    {P::kElasticity,
     {{P::kElasticity, "-1E18"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "Ungültige Gleitkommaoperation"},
    {P::kViscosity,
     {{P::kViscosity, "1E4931"}},
     kUntouched,
     kOldTopSpeed,
     {},
     "Gleitkommaüberlauf"},
    {P::kEnginefriction,
     {{P::kEnginefriction, "0.1"}, {P::kViscosity, "0.5"}, {P::kAcceleration, "abc"}},
     2,
     kOldTopSpeed,
     {{P::kEnginefriction, "0,1"}, {P::kViscosity, "0,5"}},
     "'abc' ist kein gültiger Gleitkommawert"},
};

TEST_F(Parameters, LeaveFieldSetsPositionNormalisesAndStopsAtTheFirstFailure) {
  for (const LeaveCase& c : kLeaveCases) {
    // The car, positions and top speed are shared across the loop, so each case starts again from
    // a fresh car and the markers.
    car = CarDefinition();
    positions.fill(kUntouched);
    topSpeed = kOldTopSpeed;
    Set(c.before);
    SCOPED_TRACE(std::string(FieldOf(c.p).name) + " <- '" + TextOf(car, c.p) + "'");
    // The expected car is the one after `before` with only the `after` texts replaced, so any
    // other change fails the comparison below.
    CarDefinition expected = car;
    for (const auto& [p, text] : c.after) TextOf(expected, p) = text;

    EXPECT_EQ(ErrorOf([&] { LeaveField(state, c.p); }), c.error);
    // A failing case expects kUntouched when the error struck before the position was set.
    EXPECT_EQ(positions[static_cast<int>(c.p)], c.position);
    EXPECT_EQ(topSpeed, c.topSpeed);
    EXPECT_EQ(car, expected);  // only the texts of `after` changed
    ExpectOthersUntouched(c.p);
  }
}

// Expected field text of a decimal position, worked out in hundredths.
std::string StepText(int position, int hundredthsPerStep) {
  // Worked in hundredths: position 7 at 5 hundredths is 35, giving "0,35". Position 17 at 10 is
  // 170, giving "1,7", since a zero last digit is dropped. Position 10 at 10 gives "1".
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
  // Parsed rather than written as literals, so a step off the nearest extended value fails the
  // check.
  const Extended twentieth = ParseDecimal("0,05");
  for (int i = 0; i < kParameterCount; ++i) {
    const TextField& field = FieldOf(P(i));
    const TrackbarScale& scale = field.scale;
    if (scale.kind == ParameterKind::kDecimal) {
      EXPECT_TRUE(scale.step == tenth || scale.step == twentieth) << field.name;
    }
    // Every position from 0 up to and including the maximum is written and then read back.
    for (int32_t position = 0; position <= scale.maximum; ++position) {
      SCOPED_TRACE(std::string(field.name) + " at " + std::to_string(position));
      // Only the car is reset here; the position is set to the marker below before leaving, so
      // LeaveField must compute it again.
      car = CarDefinition();
      MoveTrackbar(state, P(i), position);
      const std::string expected = scale.kind == ParameterKind::kInteger
                                       ? std::to_string(position * scale.factor)
                                       : StepText(position, scale.step == tenth ? 10 : 5);
      EXPECT_EQ(car.*field.member, expected);
      EXPECT_EQ(positions[i], position);

      positions[i] = kUntouched;
      LeaveField(state, P(i));
      // Leaving the field reads the text the trackbar wrote and must land on the same position.
      EXPECT_EQ(positions[i], position);
      EXPECT_EQ(car.*field.member, expected);  // leaving keeps a text the trackbar wrote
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

// The field text is written before the top speed is computed, so it stays even when the top speed
// fails. Viscosity 7 writes "0,35" before enginefriction "x" is refused, and acceleration 40
// writes "400" before 400 / 1E-4931 overflows. Nonslidesector leaves the top speed alone, so an
// unreadable viscosity raises nothing.
const MoveCase kMoveCases[] = {
    {P::kAcceleration, 13, {{P::kAcceleration, "125"}}, "130", "216,666666666667", ""},
    {P::kEnginefriction, 3, {}, "0,15", "266,666666666667", ""},
    {P::kViscosity, 0, {}, "0", "undefined", ""},
    {P::kViscosity,
     7,
     {{P::kEnginefriction, "x"}},
     "0,35",
     kOldTopSpeed,
     "'x' ist kein gültiger Gleitkommawert"},
    {P::kNonslidesector, 7, {{P::kViscosity, "x"}}, "0,35", kOldTopSpeed, ""},
    {P::kWeight, 20, {}, "1000", kOldTopSpeed, ""},
    {P::kWeight, 14, {}, "700", kOldTopSpeed, ""},
    {P::kEnginefriction,
     5,
     {{P::kViscosity, "abc"}},
     "0,25",
     kOldTopSpeed,
     "'abc' ist kein gültiger Gleitkommawert"},
    {P::kAcceleration, 40, {{P::kViscosity, "1E-4931"}}, "400", kOldTopSpeed, "Gleitkommaüberlauf"},
};

TEST_F(Parameters, MoveTrackbarRewritesTheFieldBeforeTheTopSpeed) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(std::string(FieldOf(c.p).name) + " to " + std::to_string(c.position));
    // Each case starts from a fresh car, with markers in every position and the old top speed
    // text.
    car = CarDefinition();
    positions.fill(kUntouched);
    topSpeed = kOldTopSpeed;
    Set(c.before);
    EXPECT_EQ(ErrorOf([&] { MoveTrackbar(state, c.p, c.position); }), c.error);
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

// Worked: 200 / (0,25 + 0,1) = 571,428571428571. A zero sum, including "-0" plus "0" or -0,5 plus
// 0,5, gives "undefined" without reading the "x" acceleration. 1E-4000 / 1E1000 underflows to 0
// with no error.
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
    // All three texts are set in each case, so nothing carries over from the case before.
    car.acceleration = c.acceleration;
    car.enginefriction = c.enginefriction;
    car.viscosity = c.viscosity;
    std::string text;
    // The text stays empty when TopSpeedText throws, which the empty text column of the failure
    // cases checks.
    EXPECT_EQ(ErrorOf([&] { text = TopSpeedText(car); }), c.error);
    EXPECT_EQ(text, c.text);
  }
}

// Under a German region printf writes a comma; the window's rules must not notice.
TEST_F(Parameters, LeaveFieldUnderAGermanNumericLocale) {
  NumericLocale german("de_DE.UTF-8");
  // Skipped where the locale is not installed.
  if (!german.active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  car.viscosity = "0.75";
  LeaveField(state, P::kViscosity);
  // The point still becomes a comma, and the position is 0,75 / 0,05 = 15, as under the C locale.
  EXPECT_EQ(car.viscosity, "0,75");
  EXPECT_EQ(positions[static_cast<int>(P::kViscosity)], 15);
  // 200 / 0,75 = 266,666666666667, written with the window comma whatever the locale.
  EXPECT_EQ(topSpeed, "266,666666666667");
  MoveTrackbar(state, P::kSteering, 17);
  EXPECT_EQ(car.steering, "1,7");
  car.steering = "1,75";
  // 1,75 / 0,1 = 17,5 lies halfway between two positions, and the tie goes to the even one, 18.
  LeaveField(state, P::kSteering);
  EXPECT_EQ(positions[static_cast<int>(P::kSteering)], 18);
}

}  // namespace
}  // namespace qv
