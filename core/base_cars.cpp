#include "base_cars.h"

#include <array>
#include <span>

namespace qv {
namespace {

using CD = CarDefinition;

// The text fields a base car sets, in the order they are set. Author is not among them.
// clang-format off
constexpr std::string CarDefinition::*kBaseCarFields[] = {
    &CD::acceleration, &CD::enginefriction, &CD::viscosity, &CD::nonslidesector,
    &CD::slidebraking, &CD::slidedeceleration, &CD::braking, &CD::steering,
    &CD::grip, &CD::elasticity, &CD::weight,
    &CD::mask, &CD::mask_x, &CD::mask_y, &CD::mask_w, &CD::mask_h,
    &CD::image, &CD::image_x, &CD::image_y, &CD::image_w, &CD::image_h, &CD::image_s,
    &CD::tire_y1x1, &CD::tire_y1x2, &CD::tire_y2x1, &CD::tire_y2x2,
    &CD::enginesample,
};
// clang-format on
constexpr int kBaseCarFieldCount = std::size(kBaseCarFields);

struct BaseCar {
  const char* name;
  std::span<const char* const> description;
  bool antislide_1, antislide_2, antislide_3;
  std::array<const char*, kBaseCarFieldCount> texts;  // in the order of kBaseCarFields
};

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
    {"Tarvik", kTarvikLines, true, true, false,
     {"125", "0", "0,6", "0,2", "40", "70", "80", "2,5", "250", "0,8", "1000",
      "tarvik-pat.png", "0", "0", "32", "32",
      "tarvikb.png", "0", "0", "32", "32", "2",
      "11,5", "21,0", "20,5", "21,0",
      "engine.wav"}},
    {"Melbor", kMelborLines, false, false, false,
     {"200", "0", "0,75", "0,8", "40", "20", "80", "2,5", "100", "0,8", "1000",
      "melbor-pat.png", "0", "0", "32", "32",
      "melborb.png", "0", "0", "32", "32", "2",
      "11,5", "21,0", "20,5", "21,0",
      "engine.wav"}},
    {"Glannet", kGlannetLines, false, false, false,
     {"220", "0", "0,75", "0,8", "0", "0", "80", "2,5", "20", "0,8", "700",
      "glannet-pat.png", "0", "0", "32", "32",
      "glannetb.png", "0", "0", "32", "32", "2",
      "12,5", "21,0", "19,5", "21,0",
      "engine.wav"}},
    {"Oxtrel", kOxtrelLines, false, false, false,
     {"250", "0", "0,75", "0,8", "30", "100", "50", "1,75", "130", "0,8", "500",
      "oxtrel-pat.png", "0", "0", "32", "32",
      "oxtrelb.png", "0", "0", "32", "32", "2",
      "13,5", "21,0", "18,5", "21,0",
      "engine.wav"}},
};
// clang-format on

}  // namespace

void ApplyBaseCar(CarDefinition& car, int index) {
  const BaseCar& base = kBaseCars[index];
  car.Name = base.name;
  car.Description.assign(base.description.begin(), base.description.end());
  car.antislide_1 = base.antislide_1;
  car.antislide_2 = base.antislide_2;
  car.antislide_3 = base.antislide_3;
  for (int i = 0; i < kBaseCarFieldCount; ++i) car.*kBaseCarFields[i] = base.texts[i];
}

}  // namespace qv
