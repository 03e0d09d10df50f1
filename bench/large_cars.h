// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Car files of a chosen size for the reader and writer benchmarks, all written the
// way the editor writes them.

#include <cstddef>
#include <string>

#include "car_definition.h"
#include "regional_time.h"

namespace qv::bench {

enum class CarShape {
  kDescriptionLines,  // a description of many ordinary lines, as a long text would be
  kLongLine,          // one description line holding nearly the whole file
};

const char* ShapeName(CarShape shape);

// "lines-10MB.car": the name qv-make-large-cars gives the file of that shape and size.
std::string LargeCarFileName(CarShape shape, size_t megabytes);

// Glannet with a description that makes its written file `bytes` long, give or take
// a few dozen bytes.
CarDefinition LargeCar(CarShape shape, size_t bytes);

// The clock and region every benchmark writes with, so no run depends on the machine.
LocalDateTime FixedTime();
RegionalSettings FixedRegion();

// The exact bytes the writer produces for `car` at FixedTime in FixedRegion.
std::string WrittenText(const CarDefinition& car);

// Plain file access for preparing inputs and checking outputs.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace qv::bench
