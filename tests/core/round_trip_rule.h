#pragma once

// When a definition written by WriteCarFile and read back by ReadCarFile comes back
// unchanged. Shared by the round-trip property test and the reader's fuzz target.

#include <string>

#include "car_definition.h"

namespace qv {

enum class Obstacle {
  kNone,
  // A text the reader compares holds CR, LF or Ctrl-Z: the line breaks there. For
  // Author, which the reader never reads, only a possible obstacle: the part after the
  // break is a line of its own and acts if it begins with a key.
  kLineBreak,
  kComma,            // a text the writer passes through ToFileDecimal comes back with a point
  kBlank,            // a mask, image or tire value holds a blank and splits into two fields
  kSetsEarlierLine,  // a value begins with a key whose own line came earlier: it sets that field
                     // again, after its own line, to a different text
  kConsumesLine,     // a parameter begins with the tire key: the tire action takes the next line
  kEndsEarly,        // a parameter begins with "End" after its key tests: the reading stops
};

struct RoundTripVerdict {
  Obstacle obstacle = Obstacle::kNone;
  std::string where;  // the field, for messages
};

// kNone when reading back the written file restores every field but Author, whatever
// the reading definition held before. Otherwise the first obstacle found. kLineBreak
// (outside Author), kComma, kBlank and kSetsEarlierLine always change the car read
// back; kConsumesLine and kEndsEarly lose lines, which changes it unless other value
// lines happen to have set the lost fields to the same texts already.
RoundTripVerdict CheckRoundTrip(const CarDefinition& car);

// Every field a text that the reader cannot produce (it holds a line feed), so a field
// that a read leaves alone shows as a difference.
CarDefinition UnreadableCar();

// Every difference but Author, by field name; "" when there is none.
std::string CarDifferences(const CarDefinition& got, const CarDefinition& want);

}  // namespace qv
