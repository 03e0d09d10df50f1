// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "car_error.h"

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

}  // namespace qv::cli
