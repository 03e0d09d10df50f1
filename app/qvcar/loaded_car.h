#pragma once

#include <optional>
#include <string>

#include "car_error.h"
#include "editor_state.h"

namespace qv::cli {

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
