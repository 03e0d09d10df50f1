// SPDX-License-Identifier: GPL-3.0-or-later
#include "loaded_car.h"

#include "base_cars.h"
#include "car_file.h"
#include "car_format.h"
#include "parameters.h"

namespace qv::cli {
namespace {

// The parameter whose text `error` quotes: the left field first, then the texts the
// top speed reads, in the order they are parsed. A failure that quotes no field's text
// (a step count out of range, a floating-point error) is the left field's.
const char* FailedKey(const EditorState& state, Parameter left, const CarError& error) {
  const TextField& field = FieldOf(left);
  // A quoted text stands after the opening quote; one that quotes none starts nowhere.
  const bool quotes = error.quoted().data() != error.message().data();
  if (!quotes || state.car.*field.member == error.quoted()) return field.name;
  if (field.scale.topSpeed) {
    for (const Parameter read : kTopSpeedReads) {
      if (state.car.*FieldOf(read).member == error.quoted()) return FieldOf(read).name;
    }
  }
  return field.name;
}

}  // namespace

std::optional<PassFailure> RunLeavePass(EditorState& state) {
  for (Parameter p : kAllParameters) {
    try {
      LeaveField(state, p);
    } catch (CarError& e) {
      const char* key = FailedKey(state, p, e);
      return PassFailure{std::move(e), key};
    }
  }
  return std::nullopt;
}

std::string PlaceOf(std::string_view key, long line) {
  if (key.empty()) return {};
  if (line == 0) return std::string(key) + ": ";
  return "line " + std::to_string(line) + " (" + std::string(key) + "): ";
}

std::string FailurePlace(const LoadedCar& loaded, const CarSurvey& survey) {
  if (!loaded.failure) return {};
  if (loaded.readFailed) return PlaceOf(survey.failedKey, survey.failedLine);
  return PlaceOf(loaded.failedKey, survey.LineOfKey(loaded.failedKey));
}

std::string FailurePlace(const LoadedCar& loaded, const std::string& path) {
  if (!loaded.failure) return {};
  try {
    return FailurePlace(loaded, SurveyCarFile(path));
  } catch (const CarError&) {
    return {};  // the file went away since the load; its message stands alone
  }
}

LoadedCar LoadOtherCar(const std::string& path, bool forUpdate) {
  LoadedCar loaded;
  loaded.state = StartState();
  try {
    if (forUpdate) loaded.updateLock = std::make_shared<const CarUpdateLock>(path);
    ReadCarFile(loaded.state.car, path);
  } catch (CarError& e) {
    // The fields read so far stay, as in the window; no leave pass follows.
    loaded.failure = std::move(e);
    loaded.readFailed = true;
    return loaded;
  }
  if (std::optional<PassFailure> failed = RunLeavePass(loaded.state)) {
    loaded.failure = std::move(failed->error);  // a message may quote a text of many megabytes
    loaded.failedKey = std::move(failed->key);
  }
  return loaded;
}

EditorState LoadBaseCar(int index) {
  EditorState state = StartState();
  ApplyBaseCar(state.car, index);
  LeavePass(state);  // the base cars' texts always pass
  return state;
}

}  // namespace qv::cli
