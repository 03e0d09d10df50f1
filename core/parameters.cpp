// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameters.h"

#include <algorithm>
#include <cstdint>

#include "car_error.h"
#include "car_format.h"
#include "number_rules.h"

namespace qv {

namespace {

// The step a decimal text lies on: the quotient rounded to nearest (ties to even) as a
// 64-bit integer, then through its text back to a 32-bit integer, so a step count beyond
// that range is refused by its text ("2E18").
int32_t StepOf(const std::string& text, Extended step) {
  const Extended quotient = ParseDecimal(text) / step;
  if (quotient.IsInf()) ThrowFloatOverflow();
  const Extended rounded = quotient.RoundedToInteger();
  constexpr Extended kInt64End = Extended::FromBits(0x403E, 0x8000000000000000);  // 2^63
  if (!(rounded >= -kInt64End && rounded < kInt64End)) ThrowInvalidFloatOperation();
  // Within 32 bits the text reads back as the count itself, so only a count beyond takes
  // the (slow) way through its text, which the refusal then names.
  const int64_t count = rounded.ToInt64();
  if (count >= INT32_MIN && count <= INT32_MAX) return static_cast<int32_t>(count);
  return ParseInteger(FormatDecimal(rounded));
}

}  // namespace

int32_t PositionFor(Parameter p, const std::string& text) {
  const TrackbarScale& scale = FieldOf(p).scale;
  const int64_t steps = scale.kind == ParameterKind::kInteger ? ParseInteger(text) / scale.factor
                                                              : StepOf(text, scale.step);
  return static_cast<int32_t>(std::clamp<int64_t>(steps, 0, scale.maximum));
}

std::string TextFor(Parameter p, int32_t position) {
  const TrackbarScale& scale = FieldOf(p).scale;
  return scale.kind == ParameterKind::kInteger
             ? FormatInteger(int64_t{position} * scale.factor)
             : FormatDecimal(Extended::FromInteger(position) * scale.step);
}

std::string TopSpeedText(const CarDefinition& car) {
  const Extended viscosity = ParseDecimal(car.viscosity);
  const Extended enginefriction = ParseDecimal(car.enginefriction);
  // Exactly opposite (both zeros included) is the only way the sum can be zero.
  if (viscosity == -enginefriction) return "undefined";
  const Extended acceleration = ParseDecimal(car.acceleration);
  const Extended sum = viscosity + enginefriction;
  if (sum.IsInf()) ThrowFloatOverflow();
  const Extended speed = acceleration / sum;
  if (speed.IsInf()) ThrowFloatOverflow();
  return FormatDecimal(speed);
}

}  // namespace qv
