// SPDX-License-Identifier: GPL-3.0-or-later
#include "rewrite.h"

#include <filesystem>

#include "car_error.h"
#include "car_operands.h"
#include "car_survey.h"
#include "command_line.h"
#include "loaded_car.h"
#include "platform.h"
#include "save_car.h"
#include "survey_notes.h"
#include "terminal_output.h"
#include "utf8_path.h"

namespace qv::cli {
namespace {

// Ends each "not written" message, with its own newline.
constexpr char kForceHint[] = " (--force writes it anyway)\n";

// Also through a link or a second name of the same file.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // The error_code form of equivalent does not throw: a missing -o target or any failure gives
  // false, so it counts as a different file.
  return std::filesystem::equivalent(Utf8Path(a), Utf8Path(b), error);
}

// Prints the survey's notes and, unless forced, why the car is not written; true when
// it may be written.
bool ReadFaithfully(const std::string& name, const CarSurvey& survey, bool force) {
  const std::string shown = PathForTerminal(name);
  // A file without car lines is refused as no car unless forced, and prints no warnings either
  // way.
  if (!survey.carLines) {
    if (force) return true;
    PrintError(shown + ": not written: " + kNotACar + kForceHint);
    return false;
  }
  PrintWarnings(shown, survey.notes);
  // Warnings are printed even when forced; only an empty note list lets an unforced car through.
  if (force || survey.notes.empty()) return true;
  PrintError(shown + ": not written: the warnings tell what the reader passed over" + kForceHint);
  return false;
}

}  // namespace

bool RewriteCar(const std::string& operand, const std::string& out, const Rewrite& how) {
  LoadedOperand car = LoadOperand({operand, std::nullopt}, Told::kReadFailure, how.inPlace);
  if (!car.read()) return false;
  CarSurvey survey;
  try {
    survey = SurveyCarFile(car.input->path());
  } catch (const CarError& e) {
    PrintFailureLine(PrintError, operand, e);
    return false;
  }
  if (!ReadFaithfully(operand, survey, how.force)) return false;

  LoadedCar& loaded = car.loaded;
  EditorState& state = loaded.state;
  // --author wins; otherwise the author line the survey found, else the loaded car's own value.
  state.car.Author = how.author ? *how.author : survey.author.value_or(state.car.Author);
  std::optional<PassFailure> failed;
  // Without assignments the load's own leave-pass failure stands; with any, the pass runs again
  // after all are applied, and its result replaces the load's.
  if (how.assignments.empty()) {
    if (loaded.failure) failed = PassFailure{*loaded.failure, loaded.failedKey};
  } else {
    for (const Assignment& assignment : how.assignments) Apply(assignment, state.car);
    failed = RunLeavePass(state);
  }
  if (failed) {
    // A value from the command line has no line in the file.
    const long line = Assigned(how.assignments, failed->key) ? 0 : survey.LineOfKey(failed->key);
    PrintFailureLine(PrintError, operand, failed->error, PlaceOf(failed->key, line));
    // A failed pass still saves under --force or writeFailedPass, and the false return then
    // reports the failure.
    if (!how.force && !how.writeFailedPass) {
      PrintError(PathForTerminal(operand) + ": not written" + kForceHint);
      return false;
    }
  }
  try {
    SaveCar(state.car, out);
  } catch (const CarError& e) {
    PrintFailureLine(PrintError, out, e);
    return false;
  }
  return !failed;
}

std::string OutputFor(const CommandLine& line, const std::string& operand) {
  const std::string word(line.command->word);
  if (!line.output && !line.inPlace) throw UsageError(word + " needs -o OUT or --in-place");
  if (line.inPlace && operand == kStandardStream && !line.output) {
    throw UsageError("standard input cannot be replaced in place; give -o OUT");
  }
  const std::string out = line.output.value_or(operand);
  // Only without --in-place does the same file count as an error; standard input or output has no
  // file to compare.
  if (!line.inPlace && operand != kStandardStream && out != kStandardStream &&
      SameFile(operand, out)) {
    throw UsageError("'" + out + "' is the car being read; give --in-place to replace it");
  }
  return out;
}

}  // namespace qv::cli
