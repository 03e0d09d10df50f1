// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "car_definition.h"

namespace qv {

constexpr int kBaseCarCount = 4;  // Tarvik, Melbor, Glannet, Oxtrel

// Overwrites everything but Author with base car `index` (0..3). Cannot fail.
void ApplyBaseCar(CarDefinition& car, int index);

}  // namespace qv
