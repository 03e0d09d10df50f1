// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_state.h"

#include "base_cars.h"

namespace qv {

void LeaveField(EditorState& state, Parameter p) {
  LeaveField(state.car, state.positions, state.topSpeed, p);
}

void MoveTrackbar(EditorState& state, Parameter p, int32_t position) {
  MoveTrackbar(state.car, state.positions, state.topSpeed, p, position);
}

void LeavePass(EditorState& state) {
  for (const ParameterInfo& info : kParameters) LeaveField(state, info.id);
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
