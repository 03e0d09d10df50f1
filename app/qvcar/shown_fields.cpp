// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_fields.h"

#include <cctype>

#include "number_rules.h"

namespace qv::cli {
namespace {

// Pairs a check box caption with the CarDefinition flag behind it, so the flags can be listed in
// one loop as "on" or "off".
struct Flag {
  const char* label;  // the check box's caption
  bool CarDefinition::*member;
};
constexpr Flag kFlags[] = {
    {"antislide when nothing...", &CarDefinition::antislide_1},
    {"antislide when accelerating", &CarDefinition::antislide_2},
    {"antislide when braking", &CarDefinition::antislide_3},
};

}  // namespace

ShownFieldList ShownFields(const EditorState& state) {
  const CarDefinition& car = state.car;
  ShownFieldList list;
  // Starts on beforeLines and moves to afterLines once, at the first field that is neither name
  // nor author; name and author land before the lines only while kTextFields lists them ahead of
  // every other field.
  std::vector<ShownField>* fields = &list.beforeLines;
  // A shown entry keeps a view into the car; a made entry owns its text.
  const auto shown = [&fields](std::string label, std::string_view text) {
    fields->push_back({std::move(label), true, text, {}});
  };
  const auto made = [&fields](std::string label, std::string text) {
    fields->push_back({std::move(label), false, {}, std::move(text)});
  };
  for (const TextField& field : kTextFields) {
    if (field.line == FieldLine::kName || field.line == FieldLine::kAuthor) {
      shown(FieldLabel(field), car.*field.member);
      continue;
    }
    if (fields == &list.beforeLines) {
      made("description", FormatInteger(static_cast<int64_t>(car.Description.size())));
      fields = &list.afterLines;
      for (const Flag& flag : kFlags) made(flag.label, car.*flag.member ? "on" : "off");
    }
    shown(FieldLabel(field), car.*field.member);
    // Only a driving parameter carries a trackbar position, read from state.positions at its
    // parameter's index.
    if (field.kind == FieldKind::kParameter) {
      fields->back().position = state.positions[static_cast<int>(ParameterOf(field))];
    }
  }
  shown("top speed", state.topSpeed);
  return list;
}

std::string FieldLabel(const TextField& field) {
  std::string label = field.name;
  // Only the first character is lowered; the rest of the name stays as written.
  label[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[0])));
  return label;
}

std::string DescriptionLineLabel(size_t number) { return "description " + std::to_string(number); }

}  // namespace qv::cli
