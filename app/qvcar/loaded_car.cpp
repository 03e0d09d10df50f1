#include "loaded_car.h"

#include "base_cars.h"
#include "car_file.h"

namespace qv::cli {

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
  try {
    LeavePass(loaded.state);
  } catch (CarError& e) {
    loaded.failure = std::move(e);  // a message may quote a text of many megabytes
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
