// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "car_definition.h"

namespace qv::cli {

// One KEY=VALUE of set: the fields it sets, with their texts in Windows-1252, as the
// user would type them into the window's fields.
struct Assignment {
  std::string key;  // as the car format names it: "grip", "mask", "name"
  std::vector<std::pair<std::string CarDefinition::*, std::string>> texts;
  std::optional<int> antislide;  // the antislide number, 0 to 7
};

// The assignments of `operands` ("grip=300"), each checked. Throws UsageError for an
// unknown key, a key given twice, or a value the field cannot hold in a car file.
std::vector<Assignment> ParseAssignments(std::span<const std::string> operands);

// Whether one of `assignments` sets `key`.
bool Assigned(std::span<const Assignment> assignments, std::string_view key);

// Types the assignment's values into `car`'s fields.
void Apply(const Assignment& assignment, CarDefinition& car);

// The keys set takes, for its help and its messages: "acceleration, ..., author".
std::string SettableKeys();

}  // namespace qv::cli
