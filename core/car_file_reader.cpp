// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "car_definition.h"
#include "car_file.h"
#include "car_file_lines.h"
#include "car_format.h"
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
      case LineAction::kName:
        lines.Read(buffer);
        car.Name = TakeLine(buffer, 0);
        return PassEnd::kNextLine;
      case LineAction::kDescription:
        ReadDescription(car, line, lines, buffer);
        return PassEnd::kNextLine;
      case LineAction::kAntislide:
        SetAntislide(car, line);
        break;
      case LineAction::kValue:
        // The rest of the line is the value and nothing else: a grip of "  elasticity 9"
        // or an engine sample "End.wav" must load back as it was saved.
        car.*test.value = line;
        return PassEnd::kNextLine;
      case LineAction::kFields:
        TakeFields(car, test.fields, line);
        break;
      case LineAction::kTire:
        TakeFields(car, FieldsOnLine(FieldLine::kTire1), line);
        // The second tire line loses its key by length, whatever the line holds.
        lines.Read(buffer);
        line = buffer;
        RemoveFront(line, kTireKey.size());
        TakeFields(car, FieldsOnLine(FieldLine::kTire2), line);
        break;
      case LineAction::kEnd:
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
