#include <filesystem>

#include "car_error.h"
#include "car_survey.h"
#include "command_line.h"
#include "commands.h"
#include "loaded_car.h"
#include "platform.h"
#include "survey_notes.h"
#include "terminal_output.h"
#include "utf8_path.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(Utf8Path(path), error);
}

// The top speed of a car that loaded, or the load's failure.
struct LoadReport {
  std::optional<CarError> failure;
  std::string topSpeed;
};

// Only what the report needs outlives the load: the survey then reads the file again,
// and a car of many megabytes is not held meanwhile.
LoadReport LoadForReport(const std::string& path) {
  LoadedCar loaded = LoadOtherCar(path);
  return {std::move(loaded.failure), std::move(loaded.state.topSpeed)};
}

// Prints the car's report line, and its warnings to standard error; returns whether it
// counts as ok.
bool CheckCar(const CarInput& input, bool strict) {
  const std::string name = Utf8ForTerminal(input.name());
  LoadReport loaded = LoadForReport(input.path());
  if (loaded.failure) {
    PrintFailureLine(Print, input.name(), *loaded.failure);
    return false;
  }
  const CarSurvey survey = SurveyCarFile(input.path());
  if (!survey.carLines) {
    Print(name + ": not a car: no line has a key of the car format or \"End\"\n");
    return false;
  }
  for (const SurveyNote& note : survey.notes) {
    PrintError(name + ": warning: " + NoteForTerminal(note) + "\n");
  }
  if (strict && !survey.notes.empty()) {
    const size_t count = survey.notes.size();
    Print(name + ": " + std::to_string(count) + (count == 1 ? " warning" : " warnings") +
          ", a failure under --strict\n");
    return false;
  }
  Print(name + ": ok  top speed " + Utf8ForTerminal(Cp1252ToUtf8(loaded.topSpeed)) + "\n");
  return true;
}

bool CheckOperand(const std::string& operand, bool strict) {
  try {
    const CarInput input(operand);
    return CheckCar(input, strict);
  } catch (const CarError& e) {
    PrintFailureLine(Print, operand, e);
    return false;
  }
}

}  // namespace

int RunCheck(const CommandLine& line) {
  bool allOk = true;
  for (const std::string& operand : line.operands) {
    if (operand == kStandardStream || !IsFolder(operand)) {
      allOk = CheckOperand(operand, line.strict) && allOk;
      continue;
    }
    try {
      for (const std::string& path : CarFilesIn(operand)) {
        allOk = CheckOperand(path, line.strict) && allOk;
      }
    } catch (const CarError& e) {
      PrintFailureLine(Print, operand, e);
      allOk = false;
    }
  }
  return allOk ? kExitOk : kExitFailed;
}

}  // namespace qv::cli
