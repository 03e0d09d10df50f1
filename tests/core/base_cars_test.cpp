// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_cars.h"

#include <gtest/gtest.h>

#include <string>

#include "car_definition.h"
#include "car_format.h"
#include "editor_state.h"
#include "numeric_locale.h"

namespace qv {
namespace {

// A car whose every value differs from every base car's: a field a base car forgets to
// set shows up as a difference.
CarDefinition EditedCar() {
  CarDefinition car;
  // Each text field is reached through its member pointer in kTextFields and set to "edited", so
  // any field ApplyBaseCar leaves alone still reads "edited" and fails the comparison.
  for (int i = 0; i < kTextFieldCount; ++i) car.*kTextFields[i].member = "edited";
  // Ten lines is more than any base car has (at most six), so a description that is appended to
  // rather than replaced shows up as a wrong size.
  car.Description.assign(10, "old line");
  // All three flags start true; every base car clears at least one of them, so a flag that is
  // never written is caught.
  car.antislide_1 = car.antislide_2 = car.antislide_3 = true;
  return car;
}

// The expected outcome for one base car; an entry's position in kBaseCarCases is the index passed
// to ApplyBaseCar.
struct BaseCarCase {
  const char* name;
  size_t descriptionLines;
  const char* firstLine;
  bool antislide_1, antislide_2, antislide_3;
  TrackbarPositions positions;  // after the leave pass, in parameter order
  const char* topSpeed;
  const char* mask;
  const char* image;
  const char* tire_y1x1;
  const char* tire_y2x1;
};

// Sized by kBaseCarCount, so the table must list one entry for each index, in the same order
// ApplyBaseCar uses.
const BaseCarCase kBaseCarCases[kBaseCarCount] = {
    {"Tarvik",
     6,
     "Tarvik is the car of choice for the people who do not like to slide",
     true,
     true,
     false,
     {12, 0, 12, 4, 8, 14, 16, 25, 16, 25, 20},
     "208,333333333333",
     "tarvik-pat.png",
     "tarvikb.png",
     "11,5",
     "20,5"},
    {"Melbor",
     3,
     "Melbor is a rather slow but easy-to-control car.",
     false,
     false,
     false,
     {20, 0, 15, 16, 8, 4, 16, 25, 16, 10, 20},
     "266,666666666667",
     "melbor-pat.png",
     "melborb.png",
     "11,5",
     "20,5"},
    {"Glannet",
     6,
     "Glannet is the classical old-school car for real professionals.",
     false,
     false,
     false,
     {22, 0, 15, 16, 0, 0, 16, 25, 16, 2, 14},
     "293,333333333333",
     "glannet-pat.png",
     "glannetb.png",
     "12,5",
     "19,5"},
    {"Oxtrel",
     3,
     "Oxtrel is a fast car with lots of grip but very slow turning speed.",
     false,
     false,
     false,
     {25, 0, 15, 16, 6, 20, 10, 18, 16, 13, 10},
     "333,333333333333",
     "oxtrel-pat.png",
     "oxtrelb.png",
     "13,5",
     "18,5"},
};

class BaseCars : public ::testing::Test {
 protected:
  // Constructed with "C" before each test body and destroyed after it, so every test here runs
  // with that NumericLocale in place.
  NumericLocale pinned_{"C"};
};

TEST_F(BaseCars, ApplyReplacesEverythingButAuthorAndTheLeavePassFollows) {
  for (int index = 0; index < kBaseCarCount; ++index) {
    const BaseCarCase& expected = kBaseCarCases[index];
    SCOPED_TRACE(expected.name);
    CarDefinition car = EditedCar();
    // Author is set after EditedCar so the test can check that ApplyBaseCar keeps it while
    // replacing the rest.
    car.Author = "Me";
    ApplyBaseCar(car, index);

    EXPECT_EQ(car.Author, "Me");
    EXPECT_EQ(car.Name, expected.name);
    // ASSERT stops the case on a wrong size, so front() below never runs on an empty description.
    ASSERT_EQ(car.Description.size(), expected.descriptionLines);
    EXPECT_EQ(car.Description.front(), expected.firstLine);
    EXPECT_EQ(car.antislide_1, expected.antislide_1);
    EXPECT_EQ(car.antislide_2, expected.antislide_2);
    EXPECT_EQ(car.antislide_3, expected.antislide_3);
    EXPECT_EQ(car.mask, expected.mask);
    EXPECT_EQ(car.image, expected.image);
    EXPECT_EQ(car.tire_y1x1, expected.tire_y1x1);
    EXPECT_EQ(car.tire_y2x1, expected.tire_y2x1);

    // Whatever the car held before, the result is the same.
    CarDefinition fromDesign;
    fromDesign.Author = "Me";
    ApplyBaseCar(fromDesign, index);
    // The same car must come out of an edited start and a default start, which shows that every
    // field but Author is overwritten.
    EXPECT_EQ(car, fromDesign);

    const CarDefinition applied = car;
    EditorState state{car, {}, "(layout caption)"};
    // Every position starts at -1, so a parameter the leave pass fails to set stays -1 and the
    // comparison fails.
    state.positions.fill(-1);
    // Leaves each parameter once, in enum order, which is the order the expected positions are
    // listed in.
    for (int p = 0; p < kParameterCount; ++p) {
      LeaveField(state, static_cast<Parameter>(p));
    }
    EXPECT_EQ(state.positions, expected.positions);
    EXPECT_EQ(state.topSpeed, expected.topSpeed);
    EXPECT_EQ(state.car, applied);  // the base texts hold no point, so leaving rewrites nothing
  }
}

TEST_F(BaseCars, DescriptionsAreTheWholeLinesInOrder) {
  CarDefinition car = EditedCar();
  // The same car takes each base car in turn, so each one must replace the previous description
  // completely.
  ApplyBaseCar(car, 0);
  EXPECT_EQ(car.Description.back(), "may make old veterans to frown on you.");
  ApplyBaseCar(car, 1);
  const TextLines melbor = {
      "Melbor is a rather slow but easy-to-control car.",
      "It is competitive only in slow tracks with lots of sharp",
      "turns.",
  };
  EXPECT_EQ(car.Description, melbor);
  ApplyBaseCar(car, 2);
  EXPECT_EQ(car.Description.back(), "the hovercraft like controls.");
  ApplyBaseCar(car, 3);
  EXPECT_EQ(car.Description.back(), "through sharp turns can be a real pain.");
}

}  // namespace
}  // namespace qv
