#pragma once

#include <optional>
#include <string>

#include "car_definition.h"
#include "car_error.h"
#include "parameters.h"

namespace qv::cli {

// What the editor window shows: the car's fields, the eleven trackbar positions and
// the top speed text.
struct EditorState {
  CarDefinition car;
  TrackbarPositions positions{};
  std::string topSpeed;
};

// The window as it opens: Glannet applied and the leave pass run.
const EditorState& StartState();

// The leave handlers of the eleven parameters in their order, stopping at the first
// failure as the window does. Returns that failure.
std::optional<CarError> LeavePass(EditorState& state);

// A car loaded with Load Car and "Other Car...".
struct LoadedCar {
  EditorState state;                // as the window holds it afterwards
  std::optional<CarError> failure;  // the read's or the leave pass's
  bool readFailed = false;          // the reader failed; the leave pass did not run
};
LoadedCar LoadOtherCar(const std::string& path);

// Load Car with base car `index` (0..3) chosen.
EditorState LoadBaseCar(int index);

}  // namespace qv::cli
