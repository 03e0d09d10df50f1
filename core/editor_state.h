// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "car_definition.h"
#include "parameters.h"

namespace qv {

// What the editor shows of a car: its fields, the eleven trackbar positions and
// the top speed text. The window and qvcar run the same operations on it.
struct EditorState {
  CarDefinition car;
  TrackbarPositions positions{};
  std::string topSpeed;

  bool operator==(const EditorState&) const = default;
};

// The base car the editor starts with: Glannet.
constexpr int kStartBaseCar = 2;

// The field of parameter p was left: normalise decimal separators, set its position
// and, for acceleration, enginefriction and viscosity, the top speed text. On failure
// (CarError) whatever was done before the failing step stays done.
void LeaveField(EditorState& state, Parameter p);

// The user moved trackbar p to `position`, already within 0 and its maximum: rewrite
// the field from the position and, where it applies, the top speed text.
void MoveTrackbar(EditorState& state, Parameter p, int32_t position);

// The leave handlers of the eleven parameters in their order, as after a load. The
// first failure (CarError) ends the pass; what was done before it stays done.
void LeavePass(EditorState& state);

// The editor as it opens: the start base car applied and the leave pass run.
const EditorState& StartState();

}  // namespace qv
