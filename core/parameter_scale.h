// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The eleven driving parameters and how a trackbar position becomes a parameter's
// value. Each parameter's row in the field table (car_format.h) carries its scale.

#include <array>

#include "extended.h"

namespace qv {

// In the order of the window's rows, of the value lines in a car file and of the
// leave pass after a load; a parameter's value is its place among the field table's
// parameter rows.
enum class Parameter {
  kAcceleration,
  kEnginefriction,
  kViscosity,
  kNonslidesector,
  kSlidebraking,
  kSlidedeceleration,
  kBraking,
  kSteering,
  kElasticity,
  kGrip,
  kWeight,
};
inline constexpr int kParameterCount = 11;

// Every parameter in its order.
inline constexpr std::array<Parameter, kParameterCount> kAllParameters = [] {
  std::array<Parameter, kParameterCount> all{};
  for (int i = 0; i < kParameterCount; ++i) all[i] = static_cast<Parameter>(i);
  return all;
}();

enum class ParameterKind { kInteger, kDecimal };

struct TrackbarScale {
  ParameterKind kind = ParameterKind::kInteger;
  int factor = 0;         // kInteger: value = position * factor
  Extended step{};        // kDecimal: value = position * step
  int maximum = 0;        // the trackbar's; its minimum is always 0
  bool topSpeed = false;  // leaving or moving it recomputes the top speed
};

inline constexpr bool kFeedsTopSpeed = true;

// An integer parameter: value = position * factor, and a value's position is the value
// divided by the factor.
constexpr TrackbarScale ByFactor(int factor, int maximum, bool topSpeed = false) {
  return {ParameterKind::kInteger, factor, Extended{}, maximum, topSpeed};
}

// A decimal parameter: value = position * step, and a value's position is the nearest
// step.
constexpr TrackbarScale ByStep(Extended step, int maximum, bool topSpeed = false) {
  return {ParameterKind::kDecimal, 0, step, maximum, topSpeed};
}

// The extended values nearest to 0.05 and 0.1, both a little above the decimal value.
inline constexpr Extended kTwentiethStep = Extended::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD);
inline constexpr Extended kTenthStep = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);

}  // namespace qv
