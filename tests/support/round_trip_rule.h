// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When a definition written by WriteCarFile and read back by ReadCarFile comes back
// unchanged. Shared by the round-trip property test and the reader's fuzz target.
//
// The writer puts every text on a line of its own after its key; the reader takes
// the name, each description line and each single-value line whole, as a value only,
// and splits the mask, image and tire lines at blanks. So exactly three things change
// a car on its way through a file (Author, which the reader never reads, aside):
// - a line end in a text: CR, LF or Ctrl-Z (the reader's line ends; Ctrl-Z also ends
//   the file) cuts the line there, and the rest becomes a line of its own;
// - a comma in one of the sixteen texts the writer passes through ToFileDecimal (the
//   eleven parameters, image_s, the four tire values): it comes back as a point;
// - a blank in a mask, image or tire value: the value splits into two fields.
// Any other byte, a text that begins with a key or with "End", an empty text and an
// empty description survive.

#include <string>

#include "car_definition.h"

namespace qv {

enum class Obstacle { kNone, kLineEnd, kComma, kBlank };

struct RoundTripVerdict {
  Obstacle obstacle = Obstacle::kNone;
  std::string where;  // the field, for messages
};

// The first obstacle, or kNone when reading the written file back restores every
// field but Author, whatever the reading definition held before. A line end in Author
// is reported too, although it only may change the car: the part after it is a line
// of its own, which acts if it begins with a key. Every other obstacle always changes
// the car read back.
RoundTripVerdict CheckRoundTrip(const CarDefinition& car);

// Every field a text that the reader cannot produce (it holds a line feed), so a field
// that a read leaves alone shows as a difference.
CarDefinition UnreadableCar();

// Every difference but Author, by field name; "" when there is none.
std::string CarDifferences(const CarDefinition& got, const CarDefinition& want);

}  // namespace qv
