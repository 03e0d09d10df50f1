#pragma once

#include <optional>
#include <string>

#include "car_error.h"
#include "editor_state.h"

namespace qv::cli {

// The version of the JSON layout below, its "version" member. It grows when a member
// changes its meaning or type or goes away; new members may come without it.
inline constexpr int kJsonVersion = 1;

// Prints the loaded car as one JSON object named after the file's keys: texts as the
// file holds them (decimal points), trackbar positions and the top speed as numbers,
// texts in UTF-8. `file` is the name the car was given by; the text of `failure` is
// added as "error" when there is one.
void PrintCarJson(const std::string& file, const EditorState& state,
                  const std::optional<CarError>& failure);

// Prints {"version": ..., "file": file, "error": failure's text}: a car the reader gave
// up on.
void PrintErrorJson(const std::string& file, const CarError& failure);

}  // namespace qv::cli
