// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "car_definition.h"
#include "regional_time.h"

namespace qv {

// Writes `car` as a .car file at `path` (used unchanged, no extension added).
// The file is written beside the target and renamed over it, so a failure leaves
// an existing file as it was. Throws CarError with the file error message.
void WriteCarFile(const CarDefinition& car, const std::string& path);
// Same, with the clock and the regional settings pinned (tests, benchmarks).
void WriteCarFile(const CarDefinition& car, const std::string& path, const LocalDateTime& when,
                  const RegionalSettings& region);
// The exact bytes WriteCarFile writes.
std::string CarFileText(const CarDefinition& car, const std::string& generatedAt);
// The same bytes handed to `sink` piece by piece as they are made, never held whole.
// Throws CarError before the first piece where the car cannot be stored.
void StreamCarFileText(const CarDefinition& car, const std::string& generatedAt,
                       const std::function<void(std::string_view)>& sink);

// Fills `car` from the first car of the file at `path`. Clears the three antislide
// flags first; fields whose key is missing keep their value. Throws CarError on a
// file error or a count/antislide text that is no integer, keeping what was read.
void ReadCarFile(CarDefinition& car, const std::string& path);

// Returns the text before the first blank of `line` (or all of it) and removes it
// and the one character after it from the front of `line`.
std::string NextField(std::string& line);

}  // namespace qv
