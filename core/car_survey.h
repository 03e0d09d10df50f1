// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// What the reader passed over in a car file, beside the fields it filled. The reader
// takes any file without a word: an empty file, random bytes or a text of another
// kind load as the starting car untouched, and a mistyped key line leaves its field
// as it was. The survey follows the reader's own pass over the file (see
// car_read_observer.h), notes what it took and passed over, and tells it apart: a
// mistyped key, a key read twice, text after "End". Whoever loads a car can then
// tell the user.

struct SurveyNote {
  long line;         // 1-based line number in the file
  std::string text;  // without a "line N: " prefix; quotes the file's Windows-1252 bytes
  // A passed-over line that looks like a key in another case or with a slip of one
  // letter: that key as the format names it ("grip", "description", "Car"), else empty.
  std::string key;
  // That key also has a line the reader acted on, which gave the field its value.
  bool keyRead = false;
};

struct CarSurvey {
  // Some line had a key of the car format or was "End": the file is a car at all.
  bool carLines = false;
  // In the file's order: a key that acts a second time, a description count that runs
  // past the end of the file, no "End" line, a line where a key was expected that
  // looks like a mistyped key, text after "End". Comment lines ("#") and lines of
  // blanks are not noted: the reader skips them by design.
  std::vector<SurveyNote> notes;
  // Where the reader fails: the description count or antislide number that is no
  // integer. Line 0: it does not fail.
  long failedLine = 0;
  std::string failedKey;
  // The text after "# Author: " on the first line that begins so, as the file's
  // Windows-1252 bytes: the reader leaves the author alone, and a rewrite keeps it.
  std::optional<std::string> author;

  // The line whose value the field of key `key` ("viscosity", "Car" for the name)
  // holds after the load: the last line of that key before "End"; 0 for none.
  long LineOfKey(std::string_view key) const;

  // Each key the reader acted on, with the last line it acted on.
  std::vector<std::pair<std::string, long>> keyLines;
};

// Throws CarError when the file cannot be read.
CarSurvey SurveyCarFile(const std::string& path);

}  // namespace qv
