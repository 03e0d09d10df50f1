#include "editor_state.h"

#include "base_cars.h"
#include "car_error.h"
#include "car_file.h"

namespace qv::cli {
namespace {

constexpr int kGlannet = 2;  // the car choice the window starts with

}  // namespace

std::optional<CarError> LeavePass(EditorState& state) {
  try {
    for (const ParameterInfo& info : kParameters) {
      LeaveField(state.car, state.positions, state.topSpeed, info.id);
    }
  } catch (CarError& e) {
    return std::move(e);  // a message may quote a text of many megabytes
  }
  return std::nullopt;
}

const EditorState& StartState() {
  static const EditorState start = [] {
    EditorState state;
    ApplyBaseCar(state.car, kGlannet);
    LeavePass(state);  // the base cars' texts always pass
    return state;
  }();
  return start;
}

LoadedCar LoadOtherCar(const std::string& path) {
  LoadedCar loaded;
  loaded.state = StartState();
  try {
    ReadCarFile(loaded.state.car, path);
  } catch (CarError& e) {
    // The fields read so far stay, as in the window; no leave pass follows.
    loaded.failure = std::move(e);
    loaded.readFailed = true;
    return loaded;
  }
  loaded.failure = LeavePass(loaded.state);
  return loaded;
}

EditorState LoadBaseCar(int index) {
  EditorState state = StartState();
  ApplyBaseCar(state.car, index);
  LeavePass(state);
  return state;
}

}  // namespace qv::cli
