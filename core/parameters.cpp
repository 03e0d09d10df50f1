// SPDX-License-Identifier: GPL-3.0-or-later
#include "parameters.h"

#include <algorithm>
#include <cstdint>

#include "car_error.h"
#include "number_rules.h"

namespace qv {

namespace {
constexpr ParameterKind kInt = ParameterKind::Integer;
constexpr ParameterKind kDec = ParameterKind::Decimal;
using CD = CarDefinition;
using P = Parameter;
// The extended values nearest to 0.05 and 0.1, both a little above the decimal value.
constexpr Extended kTwentieth = Extended::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD);
constexpr Extended kTenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);
constexpr Extended kNone{};
}  // namespace

// Columns: id, name, field, kind, factor (integer kinds), step (decimal kinds), trackbar
// maximum, whether the top speed follows. Weight keeps one scale both ways (50 per step), so
// the window's 1000 sits at 20 and touching the trackbar there writes 1000 again.
// clang-format off
const std::array<ParameterInfo, kParameterCount> kParameters = {{
    {P::acceleration,      "acceleration",      &CD::acceleration,      kInt, 10, kNone,      40, true},
    {P::enginefriction,    "enginefriction",    &CD::enginefriction,    kDec, 0,  kTwentieth, 20, true},
    {P::viscosity,         "viscosity",         &CD::viscosity,         kDec, 0,  kTwentieth, 20, true},
    {P::nonslidesector,    "nonslidesector",    &CD::nonslidesector,    kDec, 0,  kTwentieth, 20, false},
    {P::slidebraking,      "slidebraking",      &CD::slidebraking,      kInt, 5,  kNone,      20, false},
    {P::slidedeceleration, "slidedeceleration", &CD::slidedeceleration, kInt, 5,  kNone,      40, false},
    {P::braking,           "braking",           &CD::braking,           kInt, 5,  kNone,      40, false},
    {P::steering,          "steering",          &CD::steering,          kDec, 0,  kTenth,     40, false},
    {P::elasticity,        "elasticity",        &CD::elasticity,        kDec, 0,  kTwentieth, 20, false},
    {P::grip,              "grip",              &CD::grip,              kInt, 10, kNone,      40, false},
    {P::weight,            "weight",            &CD::weight,            kInt, 50, kNone,      40, false},
}};
// clang-format on

const ParameterInfo& Info(Parameter p) { return kParameters[static_cast<int>(p)]; }

namespace {

// The top speed divides by viscosity + enginefriction, so every field that feeds it
// brings both of these texts to the window's comma, in this order.
constexpr Parameter kTopSpeedDivisors[] = {Parameter::viscosity, Parameter::enginefriction};

void Normalise(CarDefinition& car, Parameter p) {
  std::string& text = car.*Info(p).field;
  text = ToWindowDecimal(text);
}

// Top speed fields normalise both divisors; the other decimal fields only themselves.
void NormaliseOnLeave(CarDefinition& car, const ParameterInfo& info) {
  if (info.topSpeed) {
    for (Parameter divisor : kTopSpeedDivisors) Normalise(car, divisor);
  } else if (info.kind == ParameterKind::Decimal) {
    Normalise(car, info.id);
  }
}

void SetPosition(TrackbarPositions& positions, const ParameterInfo& info, int64_t q) {
  positions[static_cast<int>(info.id)] =
      static_cast<int32_t>(std::clamp<int64_t>(q, 0, info.maximum));
}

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

void LeaveField(CarDefinition& car, TrackbarPositions& positions, std::string& topSpeed,
                Parameter p) {
  const ParameterInfo& info = Info(p);
  const std::string& text = car.*info.field;
  if (info.kind == ParameterKind::Integer) {
    // The typed text stays as it is; only the divisors are normalised, after the position.
    SetPosition(positions, info, ParseInteger(text) / info.factor);
    NormaliseOnLeave(car, info);
  } else {
    NormaliseOnLeave(car, info);
    SetPosition(positions, info, StepOf(text, info.step));
  }
  if (info.topSpeed) topSpeed = TopSpeedText(car);
}

void MoveTrackbar(CarDefinition& car, TrackbarPositions& positions, std::string& topSpeed,
                  Parameter p, int32_t position) {
  const ParameterInfo& info = Info(p);
  positions[static_cast<int>(p)] = position;
  car.*info.field = info.kind == ParameterKind::Integer
                        ? FormatInteger(int64_t{position} * info.factor)
                        : FormatDecimal(Extended::FromInteger(position) * info.step);
  if (info.topSpeed) topSpeed = TopSpeedText(car);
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
