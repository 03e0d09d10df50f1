// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "car_error.h"
#include "car_survey.h"
#include "editor_state.h"
#include "file_lock.h"

namespace qv::cli {

// A car loaded with Load Car and "Other Car...".
struct LoadedCar {
  EditorState state;                // as the window holds it afterwards
  std::optional<CarError> failure;  // the read's or the leave pass's
  bool readFailed = false;          // the reader failed; the leave pass did not run
  // The key of the parameter whose text the leave pass refused ("viscosity"); empty
  // for a read failure or none.
  std::string failedKey;
  // For an update: the car stays locked until this goes, so that no other save or
  // load comes between the read and the save.
  std::shared_ptr<const CarUpdateLock> updateLock;
};
LoadedCar LoadOtherCar(const std::string& path, bool forUpdate = false);

// "line 14 (viscosity): ": where the text that failed stands in the file, as a failure
// line names it before the message; "viscosity: " for a key without a line in the
// file; empty where no key is known.
std::string PlaceOf(std::string_view key, long line);
// The place of `loaded`'s failure, from the survey of its file.
std::string FailurePlace(const LoadedCar& loaded, const CarSurvey& survey);
// Surveys the file at `path` for it: only a failed load pays for a second reading.
std::string FailurePlace(const LoadedCar& loaded, const std::string& path);

// The leave pass, as after a load: on a failure, the failure and the key of the
// parameter whose text failed, which need not be the field being left (acceleration's
// top speed reads the viscosity's text).
struct PassFailure {
  CarError error;
  std::string key;
};
std::optional<PassFailure> RunLeavePass(EditorState& state);

// Load Car with base car `index` (0..3) chosen.
EditorState LoadBaseCar(int index);

}  // namespace qv::cli
