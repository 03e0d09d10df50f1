// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "car_definition.h"

namespace qv::cli {

// Save Car to `out`: a file, or "-" for standard output, which gets the very bytes the
// file would hold, dated by SaveTime. Throws CarError with the file error message, and
// UsageError for a SOURCE_DATE_EPOCH that is no time.
void SaveCar(const CarDefinition& car, const std::string& out);

}  // namespace qv::cli
