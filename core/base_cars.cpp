// SPDX-License-Identifier: GPL-3.0-or-later
#include "base_cars.h"

#include <array>
#include <span>

#include "car_format.h"

namespace qv {
namespace {

// One stock car: the lines of its description, its three antislide flags and one text per field,
// where nullptr leaves the car's own value.
struct BaseCar {
  // Views one of the static line arrays below, so its length follows the array and no count is
  // kept by hand.
  std::span<const char* const> description;
  // Copied as they stand into the car's flags; of the four cars only Tarvik sets any, the first
  // two.
  bool antislide_1, antislide_2, antislide_3;
  // Every text field in the order of kTextFields; a base car keeps the author.
  std::array<const char*, kTextFieldCount> texts;
};

// Each element becomes one description line of the car; ApplyBaseCar puts all of them in place of
// the lines the car held.
constexpr const char* kTarvikLines[] = {
    "Tarvik is the car of choice for the people who do not like to slide",
    "or just want to experiment with totally different driving lines.",
    "It is impossible to make the car slide on tarmac without braking or",
    "colliding. Its grip is superb but the engine does not have much power.",
    "Tarvik rules slow tracks with lots of turns but",
    "may make old veterans to frown on you.",
};
constexpr const char* kMelborLines[] = {
    "Melbor is a rather slow but easy-to-control car.",
    "It is competitive only in slow tracks with lots of sharp",
    "turns.",
};
constexpr const char* kGlannetLines[] = {
    "Glannet is the classical old-school car for real professionals.",
    "There is almost no grip on the tyres and the car is sliding most of",
    "the time. However, thanks to revolutionary technical breakthroughs,",
    "sliding does not slow down the speed nor affect acceleration. This",
    "is a very competitive car for advanced players who can handle",
    "the hovercraft like controls.",
};
constexpr const char* kOxtrelLines[] = {
    "Oxtrel is a fast car with lots of grip but very slow turning speed.",
    "It rules fast tracks with long straight stretches but driving it",
    "through sharp turns can be a real pain.",
};

// clang-format off
constexpr BaseCar kBaseCars[kBaseCarCount] = {
    {kTarvikLines, true, true, false,
     {"Tarvik", nullptr,
      "125", "0", "0,6", "0,2", "40", "70", "80", "2,5", "0,8", "250", "1000",
      "tarvik-pat.png", "0", "0", "32", "32",
      "tarvikb.png", "0", "0", "32", "32", "2",
      "11,5", "21,0", "20,5", "21,0",
      "engine.wav"}},
    {kMelborLines, false, false, false,
     {"Melbor", nullptr,
      "200", "0", "0,75", "0,8", "40", "20", "80", "2,5", "0,8", "100", "1000",
      "melbor-pat.png", "0", "0", "32", "32",
      "melborb.png", "0", "0", "32", "32", "2",
      "11,5", "21,0", "20,5", "21,0",
      "engine.wav"}},
    {kGlannetLines, false, false, false,
     {"Glannet", nullptr,
      "220", "0", "0,75", "0,8", "0", "0", "80", "2,5", "0,8", "20", "700",
      "glannet-pat.png", "0", "0", "32", "32",
      "glannetb.png", "0", "0", "32", "32", "2",
      "12,5", "21,0", "19,5", "21,0",
      "engine.wav"}},
    {kOxtrelLines, false, false, false,
     {"Oxtrel", nullptr,
      "250", "0", "0,75", "0,8", "30", "100", "50", "1,75", "0,8", "130", "500",
      "oxtrel-pat.png", "0", "0", "32", "32",
      "oxtrelb.png", "0", "0", "32", "32", "2",
      "13,5", "21,0", "18,5", "21,0",
      "engine.wav"}},
};
// clang-format on

}  // namespace

// Works in place; `index` is not checked, so it must lie in 0..kBaseCarCount-1, where 0 is Tarvik
// and 3 is Oxtrel.
void ApplyBaseCar(CarDefinition& car, int index) {
  const BaseCar& base = kBaseCars[index];
  // Drops every line the car held: the five default lines give way to Glannet's six for index 2.
  car.Description.assign(base.description.begin(), base.description.end());
  car.antislide_1 = base.antislide_1;
  car.antislide_2 = base.antislide_2;
  car.antislide_3 = base.antislide_3;
  // Row i of kTextFields matches texts[i]; row 1 is Author, nullptr in every base car, so the
  // author stays.
  for (int i = 0; i < kTextFieldCount; ++i) {
    // The member pointer picks the field and the assignment copies the text into its string.
    if (base.texts[i]) car.*kTextFields[i].member = base.texts[i];
  }
}

}  // namespace qv
