// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "car_definition.h"
#include "car_error.h"
#include "car_file.h"
#include "car_file_line_reader.h"
#include "car_format.h"
#include "car_read_observer.h"
#include "number_rules.h"

namespace qv {
namespace {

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

// Where the values read go: into a car, or nowhere for whoever follows the pass alone.
class IntoCar {
 public:
  explicit IntoCar(CarDefinition& car) : car_(car) {}
  void Name(std::string& buffer) { car_.Name = TakeLine(buffer, 0); }
  void ClearDescription() { car_.Description.clear(); }
  void AddDescriptionLine(std::string_view line) { car_.Description.push_back(line); }
  void Set(std::string CarDefinition::*member, std::string_view value) { car_.*member = value; }
  void SetAntislide(int32_t v) {
    // Truncated remainders: a negative number clears all three flags.
    car_.antislide_1 = v % 2 >= 1;
    car_.antislide_2 = v % 4 >= 2;
    car_.antislide_3 = v % 8 >= 4;
  }

 private:
  CarDefinition& car_;
};

struct Nowhere {
  void Name(std::string&) {}
  void ClearDescription() {}
  void AddDescriptionLine(std::string_view) {}
  void Set(std::string CarDefinition::*, std::string_view) {}
  void SetAntislide(int32_t) {}
};

template <typename Values>
void TakeFields(Values& values, std::span<const TextField> fields, std::string_view& line) {
  for (const TextField& field : fields) values.Set(field.member, TakeField(line));
}

// The reading that nobody watches: every report compiles away.
struct Unobserved {
  void Took(long, size_t) {}
  void TookDescription(long, int32_t, int32_t) {}
  void PassedOver(long, std::string_view) {}
  void Refused(long, size_t) {}
};

// The integer after the key of kLineTests[test]. A text that is none is reported
// before the reader fails with it.
template <typename Observer>
int32_t ParseKeyInteger(std::string_view text, Observer& observer, long number, size_t test) {
  try {
    return ParseInteger(text);
  } catch (const CarError&) {
    observer.Refused(number, test);
    throw;
  }
}

// Reads the description lines; returns how many there were. A count beyond the file's
// last line ends there, so even the largest count costs only the lines that exist.
template <typename Values>
int32_t ReadDescription(Values& values, int32_t count, CarFileLineReader& lines,
                        std::string& buffer) {
  int32_t taken = 0;
  for (; taken < count && !lines.AtEnd(); ++taken) {
    lines.Read(buffer);
    std::string_view line = buffer;
    RemoveFront(line, kDescriptionIndent.size());
    values.AddDescriptionLine(line);
  }
  return taken;
}

void ClearAntislide(CarDefinition& car) {
  car.antislide_1 = false;
  car.antislide_2 = false;
  car.antislide_3 = false;
}

enum class PassEnd { kNextLine, kDone };

// Runs the tests on one line. A name, a description line or a whole-line value is a
// value only: the pass ends with it, so a car named "Endurance" does not stop the
// reading. What is left after the mask, image and tire values is still examined.
template <typename Values, typename Observer>
PassEnd RunPass(Values& values, CarFileLineReader& lines, std::string& buffer, Observer& observer) {
  const long number = lines.number();
  std::string_view line = buffer;
  bool took = false;
  for (const LineTest& test : kLineTests) {
    if (!line.starts_with(test.key)) continue;
    const size_t index = static_cast<size_t>(&test - kLineTests);
    observer.Took(number, index);
    took = true;
    RemoveFront(line, test.key.size());
    switch (test.action) {
      case LineAction::kName:
        lines.Read(buffer);
        values.Name(buffer);
        return PassEnd::kNextLine;
      case LineAction::kDescription: {
        values.ClearDescription();
        const int32_t count = ParseKeyInteger(line, observer, number, index);
        observer.TookDescription(number, count, ReadDescription(values, count, lines, buffer));
        return PassEnd::kNextLine;
      }
      case LineAction::kAntislide:
        values.SetAntislide(ParseKeyInteger(line, observer, number, index));
        break;
      case LineAction::kValue:
        // The rest of the line is the value and nothing else: a grip of "  elasticity 9"
        // or an engine sample "End.wav" must load back as it was saved.
        values.Set(test.value, line);
        return PassEnd::kNextLine;
      case LineAction::kFields:
        TakeFields(values, test.fields, line);
        break;
      case LineAction::kTire:
        TakeFields(values, FieldsOnLine(FieldLine::kTire1), line);
        // The second tire line loses its key by length, whatever the line holds.
        lines.Read(buffer);
        line = buffer;
        RemoveFront(line, kTireKey.size());
        TakeFields(values, FieldsOnLine(FieldLine::kTire2), line);
        break;
      case LineAction::kEnd:
        return PassEnd::kDone;
    }
  }
  if (!took) observer.PassedOver(number, buffer);
  return PassEnd::kNextLine;
}

// Whether the car ended at "End".
template <typename Values, typename Observer>
bool ReadCar(Values& values, CarFileLineReader& lines, Observer& observer) {
  std::string buffer;
  while (!lines.AtEnd()) {
    lines.Read(buffer);
    if (RunPass(values, lines, buffer, observer) == PassEnd::kDone) return true;
  }
  return false;
}

}  // namespace

std::string NextField(std::string& line) {
  std::string_view rest = line;
  std::string field(TakeField(rest));
  line.erase(0, line.size() - rest.size());
  return field;
}

void ReadCarFile(CarDefinition& car, const std::string& path) {
  ClearAntislide(car);
  CarFileLineReader lines(path);
  IntoCar values(car);
  Unobserved nobody;
  ReadCar(values, lines, nobody);
}

bool FollowCarRead(CarFileLineReader& lines, CarReadObserver& observer) {
  Nowhere values;
  return ReadCar(values, lines, observer);
}

}  // namespace qv
