// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_state.h"

#include <gtest/gtest.h>

#include <string>

#include "car_error.h"

namespace qv {
namespace {

// The top speed text is 220 divided by 0,75, written with a decimal comma.
TEST(EditorState, StartsOnGlannetWithItsPositionsAndTopSpeed) {
  const EditorState& start = StartState();
  EXPECT_EQ(start.car.Name, "Glannet");
  EXPECT_EQ(start.car.Author, "Unknown");
  // Acceleration 220 at 10 a step, viscosity 0,75 at 0,05, weight 700 at 50.
  EXPECT_EQ(start.positions[static_cast<int>(Parameter::kAcceleration)], 22);
  EXPECT_EQ(start.positions[static_cast<int>(Parameter::kViscosity)], 15);
  EXPECT_EQ(start.positions[static_cast<int>(Parameter::kWeight)], 14);
  EXPECT_EQ(start.topSpeed, "293,333333333333");
}

// Parameters are left in order, and the pass throws at the first bad text. Fields left before it
// keep their normalised text and positions (300 / 10 = 30, 0,5 / 0,05 = 10), and the top speed
// becomes 300 / 0,5 = 600.
TEST(EditorState, LeavePassStopsAtTheFirstFailureAndKeepsWhatWasDone) {
  EditorState state = StartState();
  state.car.acceleration = "300";
  state.car.viscosity = "0.5";      // normalised to 0,5 before the failure
  state.car.slidebraking = "fast";  // the fifth parameter fails
  state.car.grip = "90";            // after the failure: not left
  const int gripBefore = state.positions[static_cast<int>(Parameter::kGrip)];
  try {
    LeavePass(state);
    FAIL() << "the pass completed";
  } catch (const CarError& error) {
    EXPECT_STREQ(error.what(), "'fast' ist kein gültiger Integerwert");
  }
  EXPECT_EQ(state.car.viscosity, "0,5");
  EXPECT_EQ(state.positions[static_cast<int>(Parameter::kAcceleration)], 30);
  EXPECT_EQ(state.positions[static_cast<int>(Parameter::kViscosity)], 10);
  EXPECT_EQ(state.topSpeed, "600");
  // Grip comes after the failing field, so both its text and its position stay untouched.
  EXPECT_EQ(state.car.grip, "90");
  EXPECT_EQ(state.positions[static_cast<int>(Parameter::kGrip)], gripBefore);
}

}  // namespace
}  // namespace qv
