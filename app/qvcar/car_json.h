#pragma once

#include <optional>
#include <string>

#include "editor_state.h"

namespace qv::cli {

// Prints the window's state as one JSON object named after the file's keys, texts in
// UTF-8; `errorText` (the error box's text, UTF-8) is added as "error" when given.
void PrintCarJson(const EditorState& state, const std::optional<std::string>& errorText);

// Prints {"error": errorText}: a file the reader gave up on.
void PrintErrorJson(const std::string& errorText);

}  // namespace qv::cli
