// SPDX-License-Identifier: GPL-3.0-or-later
#include "assignments.h"

#include <algorithm>
#include <string_view>

#include "car_format.h"
#include "command_line.h"

namespace qv::cli {
namespace {

constexpr std::string_view kAntislide = "antislide";

// A key of set and the fields it sets: one text field, or the values of a line that
// holds several, in the file's order.
struct SettableKey {
  std::string_view name;
  std::vector<const TextField*> fields;
};

// Every key of set but antislide, in the file's order: the name, the author, the
// parameters, the mask, the image, the tires (both lines as one key) and the engine
// sample.
const std::vector<SettableKey>& SettableKeyTable() {
  static const std::vector<SettableKey> table = [] {
    std::vector<SettableKey> keys;
    for (const TextField& field : kTextFields) {
      std::string_view name = field.line == FieldLine::kName     ? "name"
                              : field.line == FieldLine::kAuthor ? "author"
                              : field.line == FieldLine::kTire2  ? "tire"
                                                                 : KeyName(field.key);
      if (keys.empty() || keys.back().name != name || field.line == FieldLine::kOwn) {
        keys.push_back({name, {}});
      }
      keys.back().fields.push_back(&field);
    }
    return keys;
  }();
  return table;
}

const SettableKey* FindKey(std::string_view name) {
  for (const SettableKey& key : SettableKeyTable()) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

// The values of a line that holds several, split as the reader splits them: at every
// blank. An empty value or a blank inside one would move the values after it to other
// fields when the file is read back, so the count must be exact.
std::vector<std::string> SplitValues(const SettableKey& key, const std::string& value) {
  std::vector<std::string> values;
  for (size_t at = 0;;) {
    const size_t blank = value.find(' ', at);
    values.push_back(value.substr(at, blank - at));
    if (blank == std::string::npos) break;
    at = blank + 1;
  }
  const bool empty =
      std::any_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
  if (values.size() != key.fields.size() || empty) {
    throw UsageError(std::string(key.name) + " takes " + std::to_string(key.fields.size()) +
                     " values separated by single blanks, none of them empty");
  }
  return values;
}

int ParseAntislide(std::string_view value) {
  if (value.size() != 1 || value[0] < '0' || value[0] > '7') {
    throw UsageError(
        "antislide takes a number from 0 to 7: 1 when nothing..., 2 when "
        "accelerating, 4 when braking, added up");
  }
  return value[0] - '0';
}

Assignment ParseAssignment(const std::string& operand) {
  const size_t equals = operand.find('=');
  if (equals == 0 || equals == std::string::npos) {
    throw UsageError("'" + operand + "' is no KEY=VALUE assignment");
  }
  Assignment assignment;
  assignment.key = operand.substr(0, equals);
  const std::string_view value = std::string_view(operand).substr(equals + 1);
  if (assignment.key == kAntislide) {
    assignment.antislide = ParseAntislide(value);
    return assignment;
  }
  const SettableKey* key = FindKey(assignment.key);
  if (key == nullptr) {
    throw UsageError("unknown key '" + assignment.key + "'; the keys are " + SettableKeys());
  }
  const std::string text = CarTextArgument(assignment.key, value);
  if (key->fields.size() == 1) {
    assignment.texts.emplace_back(key->fields[0]->member, text);
    return assignment;
  }
  const std::vector<std::string> values = SplitValues(*key, text);
  for (size_t i = 0; i < values.size(); ++i) {
    assignment.texts.emplace_back(key->fields[i]->member, values[i]);
  }
  return assignment;
}

}  // namespace

std::vector<Assignment> ParseAssignments(std::span<const std::string> operands) {
  std::vector<Assignment> assignments;
  for (const std::string& operand : operands) {
    Assignment assignment = ParseAssignment(operand);
    for (const Assignment& earlier : assignments) {
      if (earlier.key == assignment.key) throw UsageError(assignment.key + " is given twice");
    }
    assignments.push_back(std::move(assignment));
  }
  return assignments;
}

bool Assigned(std::span<const Assignment> assignments, std::string_view key) {
  return std::any_of(assignments.begin(), assignments.end(),
                     [key](const Assignment& assignment) { return assignment.key == key; });
}

void Apply(const Assignment& assignment, CarDefinition& car) {
  for (const auto& [member, text] : assignment.texts) car.*member = text;
  if (assignment.antislide) {
    car.antislide_1 = (*assignment.antislide & 1) != 0;
    car.antislide_2 = (*assignment.antislide & 2) != 0;
    car.antislide_3 = (*assignment.antislide & 4) != 0;
  }
}

std::string SettableKeys() {
  std::string names;
  for (const SettableKey& key : SettableKeyTable()) {
    names += std::string(key.name) + ", ";
    if (key.name == "author") names += std::string(kAntislide) + ", ";
  }
  names.resize(names.size() - 2);
  return names;
}

}  // namespace qv::cli
