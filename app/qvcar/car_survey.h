#pragma once

#include <string>
#include <vector>

namespace qv::cli {

// What the reader met in a car file, beyond the fields it filled: the reader takes
// any file, and an empty file, random bytes or a text of another kind load as the
// starting car untouched. The survey walks the file's lines exactly as the reader does
// (the same line ends, the same tests in the same order, the same lines taken as
// values) and notes what it found.
struct CarSurvey {
  // A line had a key of the car format or was "End": the file is a car at all.
  bool carLines = false;
  // In the file's order: a key that acts a second time, a description count that runs
  // past the end of the file, no "End" line. Each says where ("line 9: ...").
  std::vector<std::string> warnings;
};

// Throws CarError when the file cannot be read.
CarSurvey SurveyCarFile(const std::string& path);

}  // namespace qv::cli
