// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_operands.h"

#include <filesystem>

#include "command_line.h"
#include "platform.h"
#include "terminal_output.h"
#include "utf8_path.h"

namespace qv::cli {

bool IsCarFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".car";
  // A name must have a stem: ".car" is hidden and rejected, and "x.car" is accepted.
  if (name.starts_with('.') || name.size() <= kExtension.size()) return false;
  const std::string_view end = name.substr(name.size() - kExtension.size());
  for (size_t i = 0; i < end.size(); ++i) {
    // Only ASCII capitals are folded, so "A.CAR" ends in ".CAR", folds to ".car" and matches.
    const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
    if (c != kExtension[i]) return false;
  }
  return true;
}

bool IsFolderOperand(const std::string& operand) {
  std::error_code error;
  // The error_code overload turns a path that cannot be examined into "not a folder" instead of
  // throwing, and "-" is never examined.
  return operand != kStandardStream && std::filesystem::is_directory(Utf8Path(operand), error);
}

std::vector<CarOperand> CarsNamedBy(const std::vector<std::string>& operands) {
  std::vector<CarOperand> cars;
  for (const std::string& operand : operands) {
    // Anything that is not a folder is passed on unchecked, even a missing file; its failure shows
    // up when it is loaded.
    if (!IsFolderOperand(operand)) {
      cars.push_back({operand, std::nullopt});
      continue;
    }
    try {
      std::vector<std::string> paths = CarFilesIn(operand);
      if (paths.empty()) PrintError("qvcar: " + PathForTerminal(operand) + ": no .car files\n");
      for (std::string& path : paths) cars.push_back({std::move(path), std::nullopt});
    } catch (CarError& e) {
      cars.push_back({operand, std::move(e)});
    }
  }
  return cars;
}

LoadedOperand LoadOperand(const CarOperand& operand, Told told, bool forUpdate) {
  LoadedOperand car;
  try {
    // The stored folder failure is rethrown so it takes the same print-and-return path as a
    // failure to open.
    if (operand.folderFailure) throw *operand.folderFailure;
    car.input = std::make_unique<CarInput>(operand.path);
  } catch (CarError& e) {
    PrintFailureLine(PrintError, operand.path, e);
    car.openFailure = std::move(e);
    return car;
  }
  car.loaded = LoadOtherCar(car.input->path(), forUpdate);
  // A read failure is printed whatever `told` says, while a failed leave pass is printed only for
  // kEveryFailure; place stays empty when nothing is printed.
  if (car.loaded.readFailed || (car.loaded.failure && told == Told::kEveryFailure)) {
    car.place = FailurePlace(car.loaded, car.input->path());
    PrintFailureLine(PrintError, operand.path, *car.loaded.failure, car.place);
  }
  return car;
}

}  // namespace qv::cli
