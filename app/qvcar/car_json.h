#pragma once

#include <optional>
#include <string>

#include "editor_state.h"

namespace qv::cli {

// The version of the JSON layout below, its "version" member. It grows when a member
// changes its meaning or type or goes away; new members may come without it.
inline constexpr int kJsonVersion = 1;

// Prints the loaded car as one JSON object named after the file's keys: texts as the
// file holds them (decimal points), trackbar positions and the top speed as numbers,
// texts in UTF-8. `file` is the name the car was given by; `errorText` (UTF-8) is
// added as "error" when given.
void PrintCarJson(const std::string& file, const EditorState& state,
                  const std::optional<std::string>& errorText);

// Prints {"version": ..., "file": file, "error": errorText}: a car the reader gave up on.
void PrintErrorJson(const std::string& file, const std::string& errorText);

}  // namespace qv::cli
