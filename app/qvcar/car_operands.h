// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "car_error.h"
#include "loaded_car.h"
#include "platform.h"

namespace qv::cli {

// One car a command reads: a path as given ("-" for standard input), or a folder that
// could not be listed, with its failure.
struct CarOperand {
  std::string path;
  std::optional<CarError> folderFailure;
};

// The cars `operands` name: a file as it stands, a folder as its *.car files (see
// CarFilesIn). A folder without any prints "qvcar: FOLDER: no .car files" on standard
// error and adds nothing.
std::vector<CarOperand> CarsNamedBy(const std::vector<std::string>& operands);

// A name that ends in ".car" in any case ("X.CAR") and is not hidden (no leading dot).
bool IsCarFileName(std::string_view name);

// Whether an operand names a folder (standard input never does).
bool IsFolderOperand(const std::string& operand);

// Which failures of a load LoadOperand prints.
enum class Told {
  kEveryFailure,
  // Only a car that could not be read: the caller tells a failed leave pass itself,
  // after what it has to say first.
  kReadFailure,
};

// One operand, open and loaded as Load Car and "Other Car..." load it.
struct LoadedOperand {
  std::optional<CarError> openFailure;  // nothing was loaded
  // Open as long as this lives: a survey of the file reads it again.
  std::unique_ptr<CarInput> input;
  LoadedCar loaded;
  std::string place;  // of a told failure in the file ("line 14 (viscosity): ")
  // The reader read the car, whatever its leave pass did.
  bool read() const { return !openFailure && !loaded.readFailed; }
};

// Opens and loads `operand` (for an update, see LoadOtherCar) and prints each failure
// `told` names on standard error, "NAME: PLACE MESSAGE".
LoadedOperand LoadOperand(const CarOperand& operand, Told told, bool forUpdate = false);

}  // namespace qv::cli
