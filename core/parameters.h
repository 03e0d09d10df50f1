// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "car_definition.h"
#include "extended.h"

namespace qv {

// The eleven driving parameters, in the order of the window's rows, of the value
// lines in a car file and of the leave pass after a load.
enum class Parameter {
  acceleration,
  enginefriction,
  viscosity,
  nonslidesector,
  slidebraking,
  slidedeceleration,
  braking,
  steering,
  elasticity,
  grip,
  weight,
};
constexpr int kParameterCount = 11;

enum class ParameterKind { Integer, Decimal };

struct ParameterInfo {
  Parameter id;
  const char* name;  // key word in the file, suffix of Edit_ and TrackBar_
  std::string CarDefinition::*field;
  ParameterKind kind;
  int factor;     // integer parameters: value = position * factor
  Extended step;  // decimal parameters: value = position * step
  int maximum;    // trackbar maximum; minimum is always 0
  bool topSpeed;  // leaving or moving it recomputes the top speed
};

// Indexed by static_cast<int>(Parameter).
extern const std::array<ParameterInfo, kParameterCount> kParameters;
const ParameterInfo& Info(Parameter p);

// One position per parameter, each within 0 and its trackbar's maximum.
using TrackbarPositions = std::array<int32_t, kParameterCount>;

// The field was left: normalise decimal separators, set its position and, for
// acceleration, enginefriction and viscosity, the top speed text. On failure
// (CarError) whatever was done before the failing step stays done.
void LeaveField(CarDefinition& car, TrackbarPositions& positions, std::string& topSpeed,
                Parameter p);

// The user moved trackbar p to position (already within 0..maximum): rewrite the
// field from the position and, where it applies, the top speed text.
void MoveTrackbar(CarDefinition& car, TrackbarPositions& positions, std::string& topSpeed,
                  Parameter p, int32_t position);

// acceleration / (viscosity + enginefriction), or "undefined" when the sum is zero.
std::string TopSpeedText(const CarDefinition& car);

}  // namespace qv
