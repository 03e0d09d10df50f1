// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_state.h"

#include "base_cars.h"
#include "car_format.h"
#include "number_rules.h"

namespace qv {

namespace {

// The top speed divides by viscosity + enginefriction, so every field that feeds it
// brings both of these texts to the window's comma, in this order.
constexpr Parameter kTopSpeedDivisors[] = {Parameter::kViscosity, Parameter::kEnginefriction};

void Normalise(CarDefinition& car, Parameter p) {
  std::string& text = car.*FieldOf(p).member;
  text = ToWindowDecimal(text);
}

// Top speed fields normalise both divisors; the other decimal fields only themselves.
void NormaliseOnLeave(CarDefinition& car, Parameter p) {
  const TrackbarScale& scale = FieldOf(p).scale;
  if (scale.topSpeed) {
    for (Parameter divisor : kTopSpeedDivisors) Normalise(car, divisor);
  } else if (scale.kind == ParameterKind::kDecimal) {
    Normalise(car, p);
  }
}

}  // namespace

void LeaveField(EditorState& state, Parameter p) {
  const TextField& field = FieldOf(p);
  const std::string& text = state.car.*field.member;
  int32_t& position = state.positions[static_cast<int>(p)];
  if (field.scale.kind == ParameterKind::kInteger) {
    // The typed text stays as it is; only the divisors are normalised, after the position.
    position = PositionFor(p, text);
    NormaliseOnLeave(state.car, p);
  } else {
    NormaliseOnLeave(state.car, p);
    position = PositionFor(p, text);
  }
  if (field.scale.topSpeed) state.topSpeed = TopSpeedText(state.car);
}

void MoveTrackbar(EditorState& state, Parameter p, int32_t position) {
  const TextField& field = FieldOf(p);
  state.positions[static_cast<int>(p)] = position;
  state.car.*field.member = TextFor(p, position);
  if (field.scale.topSpeed) state.topSpeed = TopSpeedText(state.car);
}

void LeavePass(EditorState& state) {
  for (Parameter p : kAllParameters) LeaveField(state, p);
}

const EditorState& StartState() {
  static const EditorState start = [] {
    EditorState state;
    ApplyBaseCar(state.car, kStartBaseCar);
    LeavePass(state);  // the base cars' texts always pass
    return state;
  }();
  return start;
}

}  // namespace qv
