// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_error.h"
#include "car_json.h"
#include "car_operands.h"
#include "car_survey.h"
#include "command_line.h"
#include "commands.h"
#include "loaded_car.h"
#include "platform.h"
#include "survey_notes.h"
#include "terminal_output.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

// What check finds out about one car; printed as a line of text or of JSON.
struct CheckResult {
  std::optional<CarError> failure;  // the car could not be read, or did not load
  std::string place;                // where the failure stands in the file
  std::string problem;              // not a car, or warnings under --strict
  std::vector<SurveyNote> notes;
  std::string topSpeed;  // the window's text, for a car that loaded
  bool ok() const { return !failure && problem.empty(); }
};

// Only what the report needs outlives the load: the survey then reads the file again,
// and a car of many megabytes is not held meanwhile.
CheckResult Load(const std::string& path) {
  LoadedCar loaded = LoadOtherCar(path);
  CheckResult result;
  result.place = FailurePlace(loaded, path);
  result.failure = std::move(loaded.failure);
  result.topSpeed = std::move(loaded.state.topSpeed);
  return result;
}

CheckResult CheckCar(const CarOperand& operand, bool strict) {
  if (operand.folderFailure) return {operand.folderFailure, {}, {}, {}, {}};
  try {
    const CarInput input(operand.path);
    CheckResult result = Load(input.path());
    if (result.failure) return result;
    CarSurvey survey = SurveyCarFile(input.path());
    result.notes = std::move(survey.notes);
    if (!survey.carLines) {
      result.notes.clear();  // lines of another kind of text, not slips in a car
      result.problem = kNotACar;
    } else if (strict && !result.notes.empty()) {
      const size_t count = result.notes.size();
      result.problem = std::to_string(count) + (count == 1 ? " warning" : " warnings") +
                       ", a failure under --strict";
    }
    return result;
  } catch (CarError& e) {
    return {std::move(e), {}, {}, {}, {}};
  }
}

// The report line on standard output, the warnings on standard error.
void PrintText(const std::string& name, const CheckResult& result) {
  if (result.failure) {
    PrintFailureLine(Print, name, *result.failure, result.place);
    return;
  }
  const std::string shown = PathForTerminal(name);
  if (result.problem == kNotACar) {
    Print(shown + ": " + kNotACar + "\n");
    return;
  }
  PrintWarnings(shown, result.notes);
  if (!result.problem.empty()) {
    Print(shown + ": " + result.problem + "\n");
  } else {
    Print(shown + ": ok  top speed " + Utf8ForTerminal(Cp1252ToUtf8(result.topSpeed)) + "\n");
  }
}

void PrintJson(const std::string& name, const CheckResult& result) {
  CheckJson json;
  json.file = name;
  json.ok = result.ok();
  for (const SurveyNote& note : result.notes) json.warnings.push_back(NoteUtf8(note));
  if (!result.failure && result.problem != kNotACar) json.topSpeed = result.topSpeed;
  if (result.failure) json.failure.emplace(ShownFailure{*result.failure, result.place});
  json.problem = result.problem;
  PrintCheckJson(json);
}

}  // namespace

int RunCheck(const CommandLine& line) {
  bool allOk = true;
  for (const CarOperand& operand : CarsNamedBy(line.operands)) {
    const CheckResult result = CheckCar(operand, line.strict);
    if (line.json) {
      PrintJson(operand.path, result);
    } else {
      PrintText(operand.path, result);
    }
    allOk = result.ok() && allOk;
  }
  return allOk ? kExitOk : kExitFailed;
}

}  // namespace qv::cli
