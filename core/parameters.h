// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A driving parameter's text and its trackbar position, each made from the other on
// the parameter's scale (its row in kTextFields), and the top speed.

#include <array>
#include <cstdint>
#include <string>

#include "car_definition.h"
#include "parameter_scale.h"

namespace qv {

// One position per parameter, each within 0 and its trackbar's maximum.
using TrackbarPositions = std::array<int32_t, kParameterCount>;

// The position of p's trackbar for `text`, clamped to the trackbar: the integer
// divided by the factor, or the nearest step of a decimal with the window's comma.
// Throws CarError for a text that is no number of p's kind or a step count that fits
// no integer.
int32_t PositionFor(Parameter p, const std::string& text);

// The text moving p's trackbar to `position` writes into the field.
std::string TextFor(Parameter p, int32_t position);

// acceleration / (viscosity + enginefriction), or "undefined" when the sum is zero.
std::string TopSpeedText(const CarDefinition& car);

// The texts TopSpeedText reads, in the order it reads them: the first that is no
// number is the one its failure quotes.
inline constexpr Parameter kTopSpeedReads[] = {Parameter::kViscosity, Parameter::kEnginefriction,
                                               Parameter::kAcceleration};

}  // namespace qv
