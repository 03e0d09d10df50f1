// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "car_format.h"
#include "editor_state.h"

namespace qv::cli {

// One thing the window shows, as a labelled text. A field's text is not copied: it
// may be the hundred megabytes of a hostile file's line.
struct ShownField {
  std::string label;
  bool isField = true;            // a text the user edits, not one made for showing
  std::string_view field;         // the state's text, when isField
  std::string own;                // a count or a flag, made for showing
  std::optional<int> position{};  // a driving parameter's trackbar

  // Windows-1252, like every field.
  std::string_view text() const { return isField ? field : own; }
};

// Everything the window shows for `state`, from the name down to the top speed, but
// the description's lines: name, author and the description's count before them; the
// antislide flags, the eleven parameters with their positions, mask, image, tires,
// engine sample and top speed after them. The lines are read from the car one at a
// time where they are shown, so that millions of them cost no field each. The fields
// point into `state`, which must outlive them.
struct ShownFieldList {
  std::vector<ShownField> beforeLines;
  std::vector<ShownField> afterLines;
};
ShownFieldList ShownFields(const EditorState& state);

// "name", "grip", "mask_x": a field as qvcar names it, in lower case like the
// file's keys.
std::string FieldLabel(const TextField& field);

// "description 3": how the description's line `number` (from 1) is labelled.
std::string DescriptionLineLabel(size_t number);

}  // namespace qv::cli
