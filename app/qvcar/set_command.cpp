// SPDX-License-Identifier: GPL-3.0-or-later
#include <span>

#include "assignments.h"
#include "command_line.h"
#include "commands.h"
#include "rewrite.h"

namespace qv::cli {
namespace {

// The assignments come first, then the cars. An operand with "=" after a car is taken
// for a misplaced assignment rather than a file, unless it stands after "--".
size_t AssignmentCount(const CommandLine& line) {
  const std::span<const std::string> operands = line.operands;
  size_t count = 0;
  while (count < line.operandsBeforeEnd && operands[count].find('=') != std::string::npos) {
    ++count;
  }
  for (size_t i = count; i < line.operandsBeforeEnd; ++i) {
    if (operands[i].find('=') != std::string::npos) {
      throw UsageError("'" + operands[i] +
                       "' comes after a car: assignments come first, and a car whose path "
                       "holds '=' goes after --");
    }
  }
  if (count == 0) throw UsageError("set needs KEY=VALUE before the cars");
  if (count == operands.size()) throw UsageError("set needs a car after the assignments");
  return count;
}

}  // namespace

// Types the values into every car's fields, leaves them and saves the car; a car
// that fails is reported and the others are still done. Nothing is written when the
// command line is wrong.
int RunSet(const CommandLine& line) {
  const size_t count = AssignmentCount(line);
  const std::vector<Assignment> assignments =
      ParseAssignments(std::span(line.operands).first(count));
  const std::span<const std::string> cars = std::span(line.operands).subspan(count);
  if (line.author && Assigned(assignments, "author")) {
    throw UsageError("the author is given twice: --author and author=");
  }
  if (line.output && cars.size() != 1) throw UsageError("set -o takes exactly one car");
  std::vector<std::string> outputs;
  for (const std::string& car : cars) outputs.push_back(OutputFor(line, car));

  Rewrite how;
  how.assignments = assignments;
  how.author = line.author;
  how.force = line.force;
  how.inPlace = line.inPlace;
  bool allOk = true;
  for (size_t i = 0; i < cars.size(); ++i) allOk = RewriteCar(cars[i], outputs[i], how) && allOk;
  return allOk ? kExitOk : kExitFailed;
}

}  // namespace qv::cli
