#include "car_survey.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "car_error.h"
#include "car_format.h"
#include "input_file.h"
#include "number_rules.h"

namespace qv::cli {
namespace {

constexpr char kCtrlZ = 26;

// The file's lines as the reader cuts them: at CR, LF or CR LF; the first Ctrl-Z ends
// the file. Counts the lines it gives, from 1.
class SurveyLines {
 public:
  explicit SurveyLines(const std::string& path) : file_(path) {}

  bool AtEnd() {
    if (begin_ == end_ && !ended_) Fill();
    if (begin_ < end_ && buffer_[begin_] == kCtrlZ) ended_ = true;
    return begin_ == end_ || ended_;
  }

  // The next line; past the end an empty one, which is not counted.
  void Read(std::string& line) {
    line.clear();
    if (AtEnd()) return;
    ++number_;
    while (!AtEnd()) {
      const char* chunk = buffer_.get() + begin_;
      const char* chunkEnd = buffer_.get() + end_;
      const char* stop = std::find_if(chunk, chunkEnd,
                                      [](char c) { return c == '\r' || c == '\n' || c == kCtrlZ; });
      line.append(chunk, stop);
      begin_ = stop - buffer_.get();
      if (stop == chunkEnd) continue;
      if (*stop == kCtrlZ) return;
      ++begin_;
      if (*stop == '\r' && !AtEnd() && buffer_[begin_] == '\n') ++begin_;
      return;
    }
  }

  // The number of the line read last.
  long number() const { return number_; }

 private:
  static constexpr size_t kBlockSize = 64 * 1024;

  void Fill() {
    begin_ = 0;
    end_ = file_.Read(buffer_.get(), kBlockSize);
    if (end_ == 0) ended_ = true;
  }

  // Opened and read as the reader opens and reads the car.
  InputFile file_;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
  size_t begin_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  long number_ = 0;
};

// What the reader does after a key, as far as the lines are concerned.
enum class Step {
  kNameLine,     // takes the next line as the name; the pass ends
  kDescription,  // a count, then that many lines; the pass ends
  kInteger,      // the rest is a number; the pass goes on
  kValue,        // the rest is the value; the pass ends
  kFields,       // `fields` blank-separated values; the pass goes on with the rest
  kTire,         // two values, then the next line's two after its first 7 characters
  kEnd,          // the car is complete
};

struct KeyTest {
  std::string_view key;
  Step step;
  int fields = 0;
};

// The reader's tests in the reader's order: grip before elasticity.
constexpr KeyTest kKeyTests[] = {
    {kCarKey, Step::kNameLine},
    {kDescriptionKey, Step::kDescription},
    {kAntislideKey, Step::kInteger},
    {kParameterKeys[0].key, Step::kValue},   // acceleration
    {kParameterKeys[1].key, Step::kValue},   // enginefriction
    {kParameterKeys[2].key, Step::kValue},   // viscosity
    {kParameterKeys[3].key, Step::kValue},   // nonslidesector
    {kParameterKeys[4].key, Step::kValue},   // slidebraking
    {kParameterKeys[5].key, Step::kValue},   // slidedeceleration
    {kParameterKeys[6].key, Step::kValue},   // braking
    {kParameterKeys[7].key, Step::kValue},   // steering
    {kParameterKeys[9].key, Step::kValue},   // grip
    {kParameterKeys[8].key, Step::kValue},   // elasticity
    {kParameterKeys[10].key, Step::kValue},  // weight
    {kMaskKey, Step::kFields, std::size(kMaskFields)},
    {kImageKey, Step::kFields, std::size(kImageFields)},
    {kTireKey, Step::kTire},
    {kEnginesampleKey, Step::kValue},
    {kEndKey, Step::kEnd},
};
constexpr size_t kKeyTestCount = std::size(kKeyTests);

void RemoveFront(std::string_view& line, size_t count) {
  line.remove_prefix(std::min(count, line.size()));
}

void SkipFields(std::string_view& line, int count) {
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
    for (size_t i = 0; i < kKeyTestCount; ++i) {
      const KeyTest& test = kKeyTests[i];
      if (!line.starts_with(test.key)) continue;
      NoteKey(i, number);
      RemoveFront(line, test.key.size());
      switch (test.step) {
        case Step::kNameLine:
          lines_.Read(buffer_);
          return false;
        case Step::kDescription:
          SkipDescription(line, number);
          return false;
        case Step::kInteger:
          break;
        case Step::kValue:
          return false;
        case Step::kFields:
          SkipFields(line, test.fields);
          break;
        case Step::kTire:
          SkipFields(line, 2);
          lines_.Read(buffer_);
          line = buffer_;
          RemoveFront(line, kTireKey.size());
          SkipFields(line, 2);
          break;
        case Step::kEnd:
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
                                 KeyName(kKeyTests[test].key) + "\" line (the first is line " +
                                 std::to_string(firstLine_[test]) + "); the later one counts");
    }
  }

  // Takes the description's lines as the reader does, warning when the count runs
  // past the end of the file.
  void SkipDescription(std::string_view countText, long number) {
    int32_t count;
    try {
      count = ParseInteger(std::string(countText));
    } catch (const CarError&) {
      return;  // the reader failed here and the load with it
    }
    int32_t taken = 0;
    for (; taken < count && !lines_.AtEnd(); ++taken) lines_.Read(buffer_);
    if (taken < count) {
      result_.warnings.push_back("line " + std::to_string(number) + ": the description count " +
                                 std::to_string(count) + " runs past the end of the file (" +
                                 std::to_string(taken) +
                                 (taken == 1 ? " line follows)" : " lines follow)"));
    }
  }

  SurveyLines lines_;
  std::string buffer_;
  CarSurvey result_;
  long firstLine_[kKeyTestCount] = {};
  bool warnedTwice_[kKeyTestCount] = {};
};

}  // namespace

CarSurvey SurveyCarFile(const std::string& path) { return Survey(path).Run(); }

}  // namespace qv::cli
