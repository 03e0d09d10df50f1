#pragma once

#include <memory>
#include <optional>
#include <string>

#include "car_error.h"
#include "editor_state.h"
#include "file_lock.h"

namespace qv::cli {

// A car loaded with Load Car and "Other Car...".
struct LoadedCar {
  EditorState state;                // as the window holds it afterwards
  std::optional<CarError> failure;  // the read's or the leave pass's
  bool readFailed = false;          // the reader failed; the leave pass did not run
  // For an update: the car stays locked until this goes, so that no other save or
  // load comes between the read and the save.
  std::shared_ptr<const CarUpdateLock> updateLock;
};
LoadedCar LoadOtherCar(const std::string& path, bool forUpdate = false);

// Load Car with base car `index` (0..3) chosen.
EditorState LoadBaseCar(int index);

}  // namespace qv::cli
