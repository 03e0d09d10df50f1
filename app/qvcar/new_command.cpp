// SPDX-License-Identifier: GPL-3.0-or-later
#include <strings.h>

#include "base_cars.h"
#include "car_error.h"
#include "command_line.h"
#include "commands.h"
#include "loaded_car.h"
#include "save_car.h"
#include "terminal_output.h"

namespace qv::cli {
namespace {

// The index of the base car named `name` (in any case).
int BaseCarIndex(const std::string& name) {
  for (int index = 0; index < kBaseCarCount; ++index) {
    CarDefinition car;
    ApplyBaseCar(car, index);
    if (::strcasecmp(car.Name.c_str(), name.c_str()) == 0) return index;
  }
  throw UsageError("unknown base car '" + name + "'; choose Tarvik, Melbor, Glannet or Oxtrel");
}

}  // namespace

// Load Car with a base car chosen, then Save Car.
int RunNew(const CommandLine& line) {
  if (!line.output) throw UsageError("new needs -o OUT");
  EditorState state = LoadBaseCar(BaseCarIndex(line.operands[0]));
  if (line.author) state.car.Author = *line.author;
  try {
    SaveCar(state.car, *line.output);
  } catch (const CarError& e) {
    PrintFailureLine(PrintError, *line.output, e);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace qv::cli
