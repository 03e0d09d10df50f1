// SPDX-License-Identifier: GPL-3.0-or-later
#include "storable_text.h"

#include <string>

#include "car_error.h"
#include "car_format.h"
#include "line_breaks.h"

namespace qv {

const char* LineBreakingCharacter(std::string_view text) {
  // FirstLineBreak gives the table row of the earliest line-breaking character, or null when there
  // is none.
  const LineBreak* row = FirstLineBreak(text);
  return row ? row->name : nullptr;
}

namespace {

[[noreturn]] void Refuse(const std::string& field, const char* character) {
  throw CarError(field + " holds a " + character + ", which a car file cannot store");
}

}  // namespace

void CheckStorable(const CarDefinition& car) {
  for (int i = 0; i < kTextFieldCount; ++i) {
    // Fields are checked in table order through their member pointers, so the first field holding
    // such a character is the one reported.
    if (const char* c = LineBreakingCharacter(car.*kTextFields[i].member)) {
      Refuse(kTextFields[i].name, c);
    }
  }
  size_t number = 0;
  for (const std::string_view line : car.Description) {
    ++number;
    if (const char* c = LineBreakingCharacter(line)) {
      Refuse("Description line " + std::to_string(number), c);
    }
  }
}

}  // namespace qv
