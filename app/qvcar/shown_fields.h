#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor_state.h"

namespace qv::cli {

// One thing the window shows, as a labelled text.
struct ShownField {
  std::string label;
  std::string text;               // Windows-1252, like every field
  std::optional<int> position{};  // a driving parameter's trackbar
};

// Everything the window shows for `state`, from the name down to the top speed:
// name, author, description count and lines, the antislide flags, the eleven
// parameters with their positions, mask, image, tires, engine sample, top speed.
std::vector<ShownField> ShownFields(const EditorState& state);

}  // namespace qv::cli
