/*
 * Walks a car file line by line through CarFileLines and matches each line's start against
 * kLineTests, noting which keys appear. Lines the reader would take as values are skipped, so they
 * are never mistaken for keys. A repeated key, a missing "End" and a description count that runs
 * past the end become warnings. Run drives SurveyLine until "End" or the end of the file and moves
 * result_ out. firstLine_ and warnedTwice_ are indexed by table row.
 */
#include "car_survey.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "car_error.h"
#include "car_file_lines.h"
#include "car_format.h"
#include "number_rules.h"

namespace qv::cli {
namespace {

constexpr size_t kLineTestCount = std::size(kLineTests);

void RemoveFront(std::string_view& line, size_t count) {
  line.remove_prefix(std::min(count, line.size()));
}

void SkipFields(std::string_view& line, int count) {
  // Each step drops the text up to the next blank plus the blank itself, and RemoveFront clamps,
  // so skipping 2 of "1 2 3" leaves "3" and a short line just ends empty.
  for (int i = 0; i < count; ++i) RemoveFront(line, line.substr(0, line.find(' ')).size() + 1);
}

// "grip", "Car": the key as a user would name it.
std::string KeyName(std::string_view key) {
  while (key.starts_with(' ')) key.remove_prefix(1);
  while (key.ends_with(' ')) key.remove_suffix(1);
  return std::string(key);
}

class Survey {
 public:
  explicit Survey(const std::string& path) : lines_(path) {}

  CarSurvey Run() {
    bool done = false;
    while (!done && !lines_.AtEnd()) {
      lines_.Read(buffer_);
      done = SurveyLine();
    }
    // Only a file in which some key was seen gets this warning; a file with no car lines gets
    // none.
    if (!done && result_.carLines) {
      result_.warnings.push_back("no \"End\" line: the car is read to the end of the file");
    }
    return std::move(result_);
  }

 private:
  // One pass of the tests over the current line; true when it found "End".
  bool SurveyLine() {
    std::string_view line = buffer_;
    const long number = lines_.number();
    // After kAntislide, kFields and kTire the loop goes on with the rest of the line, so later
    // rows of the table may match what follows on that same line, but earlier rows are not tried
    // again.
    for (size_t i = 0; i < kLineTestCount; ++i) {
      const LineTest& test = kLineTests[i];
      if (!line.starts_with(test.key)) continue;
      NoteKey(i, number);
      RemoveFront(line, test.key.size());
      switch (test.action) {
        case LineAction::kName:
          // The name's value is the next line; reading it here keeps it from being tested as a
          // key.
          lines_.Read(buffer_);
          return false;
        case LineAction::kDescription:
          SkipDescription(line, number);
          return false;
        case LineAction::kAntislide:
          break;
        case LineAction::kValue:
          return false;
        case LineAction::kFields:
          SkipFields(line, static_cast<int>(test.fields.size()));
          break;
        case LineAction::kTire:
          SkipFields(line, 2);
          // The second tire line is read and stripped here without NoteKey, so it is never counted
          // as a key of its own.
          lines_.Read(buffer_);
          line = buffer_;
          RemoveFront(line, kTireKey.size());
          SkipFields(line, 2);
          break;
        case LineAction::kEnd:
          return true;
      }
    }
    return false;
  }

  // The file is a car; a key seen a second time is warned of once.
  void NoteKey(size_t test, long number) {
    result_.carLines = true;
    if (firstLine_[test] == 0) {
      firstLine_[test] = number;
    } else if (!warnedTwice_[test]) {
      warnedTwice_[test] = true;
      result_.warnings.push_back("line " + std::to_string(number) + ": a second \"" +
                                 KeyName(kLineTests[test].key) + "\" line (the first is line " +
                                 std::to_string(firstLine_[test]) + "); the later one counts");
    }
  }

  // Takes the description's lines as the reader does, warning when the count runs
  // past the end of the file.
  void SkipDescription(std::string_view countText, long number) {
    int32_t count;
    try {
      // When the count does not parse, no lines are skipped.
      count = ParseInteger(std::string(countText));
    } catch (const CarError&) {
      return;  // the reader failed here and the load with it
    }
    int32_t taken = 0;
    // A count of zero or less reads nothing; a count of 5 with 3 lines left gives taken 3 and the
    // warning "3 lines follow".
    for (; taken < count && !lines_.AtEnd(); ++taken) lines_.Read(buffer_);
    if (taken < count) {
      result_.warnings.push_back("line " + std::to_string(number) + ": the description count " +
                                 std::to_string(count) + " runs past the end of the file (" +
                                 std::to_string(taken) +
                                 (taken == 1 ? " line follows)" : " lines follow)"));
    }
  }

  CarFileLines lines_;
  std::string buffer_;
  CarSurvey result_;
  long firstLine_[kLineTestCount] = {};
  bool warnedTwice_[kLineTestCount] = {};
};

}  // namespace

// Each call builds a fresh Survey, since Run moves its result out and the object is used only
// once.
CarSurvey SurveyCarFile(const std::string& path) { return Survey(path).Run(); }

}  // namespace qv::cli
