#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "car_definition.h"
#include "car_file.h"
#include "car_format.h"
#include "input_file.h"
#include "number_rules.h"

namespace qv {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kCtrlZ = 26;

// A lambda, so the scan over long lines inlines it.
constexpr auto kIsLineStop = [](char c) {
  return c == kCarriageReturn || c == kLineFeed || c == kCtrlZ;
};

// The lines of one open file. A line ends at CR, LF or CR LF; the first Ctrl-Z ends
// the file and nothing after it is read. Reading past the end gives empty lines.
class CarFileLines {
 public:
  explicit CarFileLines(const std::string& path) : file_(path), unread_hint_(file_.SizeHint()) {}

  // What the file still holds, as far as its size told when it was opened.
  size_t BytesLeft() const { return (end_ - begin_) + unread_hint_; }

  bool AtEnd() {
    if (begin_ == end_ && !ended_) Fill();
    if (begin_ < end_ && buffer_[begin_] == kCtrlZ) ended_ = true;
    return begin_ == end_ || ended_;
  }

  // Replaces `line` with the next line; its capacity is reused from line to line.
  void Read(std::string& line) {
    line.clear();
    while (!AtEnd()) {
      const char* chunk = buffer_.get() + begin_;
      const char* chunk_end = buffer_.get() + end_;
      const char* stop = std::find_if(chunk, chunk_end, kIsLineStop);
      Append(line, chunk, stop);
      begin_ = stop - buffer_.get();
      if (stop == chunk_end) continue;  // the line goes on in the next block
      const char terminator = *stop;
      if (terminator == kCtrlZ) return;  // AtEnd sees it from now on
      ++begin_;
      if (terminator == kCarriageReturn && !AtEnd() && buffer_[begin_] == kLineFeed) ++begin_;
      return;
    }
  }

 private:
  static constexpr size_t kBlockSize = 64 * 1024;

  void Fill() {
    begin_ = 0;
    end_ = file_.Read(buffer_.get(), kBlockSize);
    if (end_ == 0) ended_ = true;
    unread_hint_ -= std::min(unread_hint_, end_);
  }

  // A line longer than a block is most likely the rest of a file that has no line
  // ends: it gets room for every byte still unread at once, so a huge line costs one
  // allocation of at most the file's size and no copies on the way there.
  void Append(std::string& line, const char* from, const char* to) {
    const size_t needed = line.size() + (to - from);
    if (needed > kBlockSize && needed > line.capacity()) {
      line.reserve(needed + (end_ - (to - buffer_.get())) + unread_hint_);
    }
    line.append(from, to);
  }

  InputFile file_;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
  size_t begin_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  size_t unread_hint_ = 0;
};

void RemoveFront(std::string_view& line, size_t count) {
  line.remove_prefix(std::min(count, line.size()));
}

// The line in `buffer` from `from` on. A long line is moved out rather than copied,
// so a line the size of the whole file is held once; a short one is copied and the
// buffer keeps its room for the next line.
std::string TakeLine(std::string& buffer, size_t from) {
  constexpr size_t kLongLine = 64 * 1024;
  from = std::min(from, buffer.size());
  if (buffer.size() < kLongLine) return buffer.substr(from);
  buffer.erase(0, from);
  std::string line = std::move(buffer);
  buffer.clear();
  return line;
}

std::string_view TakeField(std::string_view& line) {
  const std::string_view field = line.substr(0, line.find(' '));
  RemoveFront(line, field.size() + 1);
  return field;
}

using Member = std::string CarDefinition::*;

enum class Action {
  kName,         // the next line is the name
  kDescription,  // count, then that many indented lines
  kAntislide,    // the three flags packed into one number
  kValue,        // the rest of the line is the one field's value
  kFields,       // blank-separated values, one per field
  kTire,         // two values here, two on the next line
  kEnd,          // the car is complete
};

struct LineTest {
  std::string_view key;
  Action action;
  Member value = nullptr;               // kValue
  std::span<const TextField> fields{};  // kFields
};

constexpr LineTest Value(Member member) { return {FieldOf(member).key, Action::kValue, member}; }

// Every pass runs these in this order on the same current line. Grip comes before
// elasticity here although the file has them the other way round.
constexpr LineTest kLineTests[] = {
    {kCarKey, Action::kName},
    {kDescriptionKey, Action::kDescription},
    {kAntislideKey, Action::kAntislide},
    Value(&CarDefinition::acceleration),
    Value(&CarDefinition::enginefriction),
    Value(&CarDefinition::viscosity),
    Value(&CarDefinition::nonslidesector),
    Value(&CarDefinition::slidebraking),
    Value(&CarDefinition::slidedeceleration),
    Value(&CarDefinition::braking),
    Value(&CarDefinition::steering),
    Value(&CarDefinition::grip),
    Value(&CarDefinition::elasticity),
    Value(&CarDefinition::weight),
    {kMaskKey, Action::kFields, nullptr, FieldsOnLine(FieldLine::kMask)},
    {kImageKey, Action::kFields, nullptr, FieldsOnLine(FieldLine::kImage)},
    {kTireKey, Action::kTire},
    Value(&CarDefinition::enginesample),
    {kEndKey, Action::kEnd},
};

void TakeFields(CarDefinition& car, std::span<const TextField> fields, std::string_view& line) {
  for (const TextField& field : fields) car.*field.member = TakeField(line);
}

void SetAntislide(CarDefinition& car, std::string_view text) {
  // Truncated remainders: a negative number clears all three flags.
  const int32_t v = ParseInteger(text);
  car.antislide_1 = v % 2 >= 1;
  car.antislide_2 = v % 4 >= 2;
  car.antislide_3 = v % 8 >= 4;
}

// Reads the description lines. A count beyond the file's last line ends there,
// so even the largest count costs only the lines that exist.
void ReadDescription(CarDefinition& car, std::string_view count_text, CarFileLines& lines,
                     std::string& buffer) {
  car.Description.clear();
  const int32_t count = ParseInteger(count_text);
  for (int32_t i = 0; i < count && !lines.AtEnd(); ++i) {
    lines.Read(buffer);
    std::string_view line = buffer;
    RemoveFront(line, kDescriptionIndent.size());
    car.Description.push_back(line);
  }
}

enum class PassEnd { kNextLine, kDone };

// Runs the tests on one line. A name, a description line or a whole-line value is a
// value only: the pass ends with it, so a car named "Endurance" does not stop the
// reading. What is left after the mask, image and tire values is still examined.
PassEnd RunPass(CarDefinition& car, CarFileLines& lines, std::string& buffer) {
  std::string_view line = buffer;
  for (const LineTest& test : kLineTests) {
    if (!line.starts_with(test.key)) continue;
    RemoveFront(line, test.key.size());
    switch (test.action) {
      case Action::kName:
        lines.Read(buffer);
        car.Name = TakeLine(buffer, 0);
        return PassEnd::kNextLine;
      case Action::kDescription:
        ReadDescription(car, line, lines, buffer);
        return PassEnd::kNextLine;
      case Action::kAntislide:
        SetAntislide(car, line);
        break;
      case Action::kValue:
        // The rest of the line is the value and nothing else: a grip of "  elasticity 9"
        // or an engine sample "End.wav" must load back as it was saved.
        car.*test.value = line;
        return PassEnd::kNextLine;
      case Action::kFields:
        TakeFields(car, test.fields, line);
        break;
      case Action::kTire:
        TakeFields(car, FieldsOnLine(FieldLine::kTire1), line);
        // The second tire line loses its key by length, whatever the line holds.
        lines.Read(buffer);
        line = buffer;
        RemoveFront(line, kTireKey.size());
        TakeFields(car, FieldsOnLine(FieldLine::kTire2), line);
        break;
      case Action::kEnd:
        return PassEnd::kDone;
    }
  }
  return PassEnd::kNextLine;
}

}  // namespace

std::string NextField(std::string& line) {
  std::string_view rest = line;
  std::string field(TakeField(rest));
  line.erase(0, line.size() - rest.size());
  return field;
}

void ReadCarFile(CarDefinition& car, const std::string& path) {
  car.antislide_1 = false;
  car.antislide_2 = false;
  car.antislide_3 = false;
  CarFileLines lines(path);
  std::string buffer;
  while (!lines.AtEnd()) {
    lines.Read(buffer);
    if (RunPass(car, lines, buffer) == PassEnd::kDone) break;
  }
}

}  // namespace qv
