#include <filesystem>

#include "car_error.h"
#include "car_folder.h"
#include "commands.h"
#include "editor_state.h"
#include "error_box_text.h"
#include "output.h"
#include "utf8_path.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(Utf8Path(path), error);
}

// Prints the file's line; returns whether it loaded without a failure.
bool Check(const std::string& path) {
  const LoadedCar loaded = LoadOtherCar(path);
  if (loaded.failure) {
    Print(FailureLine(path, *loaded.failure));
    return false;
  }
  Print(path + ": ok  top speed " + Cp1252ToUtf8(loaded.state.topSpeed) + "\n");
  return true;
}

}  // namespace

int RunCheck(const CommandLine& line) {
  bool allOk = true;
  for (const std::string& operand : line.operands) {
    if (!IsFolder(operand)) {
      allOk = Check(operand) && allOk;
      continue;
    }
    try {
      for (const std::string& path : CarFilesIn(operand)) allOk = Check(path) && allOk;
    } catch (const CarError& e) {
      Print(FailureLine(operand, e.message()));
      allOk = false;
    }
  }
  return allOk ? kExitOk : kExitFailed;
}

}  // namespace qv::cli
