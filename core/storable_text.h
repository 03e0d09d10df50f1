// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "car_definition.h"

namespace qv {

// The name of the first character in `text` that would change the lines of a car
// file ("carriage return", "line feed" or "Ctrl-Z", see line_breaks.h), or nullptr
// when there is none.
const char* LineBreakingCharacter(std::string_view text);

// Throws CarError naming the field and the character when any text of `car` holds
// one, before anything is written: "Author holds a line feed, which a car file
// cannot store".
void CheckStorable(const CarDefinition& car);

}  // namespace qv
