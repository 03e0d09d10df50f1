// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "car_error.h"
#include "editor_state.h"

namespace qv::cli {

// The version of the JSON layout below, its "version" member. It grows when a member
// changes its meaning or type or goes away; new members may come without it.
inline constexpr int kJsonVersion = 1;

// How an object is laid out: one member a line, for one car; or the whole object on
// one line, for many (JSON Lines: jq -c and jq -s take them).
enum class JsonLayout { kPretty, kLine };

// A failure as "error" tells it: its place in the file ("line 14 (viscosity): ", or
// empty) before the message, as it is printed on standard error.
struct ShownFailure {
  const CarError& error;
  std::string place;
};

// Prints the loaded car as one JSON object named after the file's keys: texts as the
// file holds them (decimal points), trackbar positions and the top speed as numbers,
// texts in UTF-8. `file` is the name the car was given by; the failure is added as
// "error" when there is one.
void PrintCarJson(const std::string& file, const EditorState& state,
                  const std::optional<ShownFailure>& failure, JsonLayout layout);

// Prints {"version": ..., "file": file, "error": failure's text}: a car the reader gave
// up on.
void PrintErrorJson(const std::string& file, const ShownFailure& failure, JsonLayout layout);

// check's report on one car, as one line of JSON: whether it is ok, the survey's
// notes, the top speed of a car that loaded and the reason it is not ok.
struct CheckJson {
  std::string file;
  bool ok = false;
  std::vector<std::string> warnings;    // UTF-8
  std::optional<std::string> topSpeed;  // the window's text
  std::optional<ShownFailure> failure;
  std::string problem;  // UTF-8, where there is no failure: "not a car: ..."
};
void PrintCheckJson(const CheckJson& report);

}  // namespace qv::cli
