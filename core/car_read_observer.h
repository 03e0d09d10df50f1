// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "car_file_line_reader.h"

namespace qv {

// What the reader does with each line of a car file, told as it goes: whoever must
// know what a load takes and passes over follows the reader's own pass rather than a
// copy of its tests. Every report of a pass carries the number of the line the pass
// began on, also for what it took from the lines after it (the name, the description,
// the second tire line).
class CarReadObserver {
 public:
  // The pass matched kLineTests[test].
  virtual void Took(long line, size_t test) = 0;
  // The description asked for `count` lines; the file had `taken` of them left.
  virtual void TookDescription(long line, int32_t count, int32_t taken) = 0;
  // No test matched `text`, the whole line: the reader goes on with the next one.
  virtual void PassedOver(long line, std::string_view text) = 0;
  // The text after kLineTests[test]'s key is no integer: the reader throws next.
  virtual void Refused(long line, size_t test) = 0;

 protected:
  ~CarReadObserver() = default;
};

// Runs the reader over the first car of `lines` as ReadCarFile does, telling
// `observer`, but keeps no value: a survey of a car of many megabytes beside the car
// loaded from it costs no second copy. Returns whether the car ended at "End"; `lines`
// then stands on the line after it.
bool FollowCarRead(CarFileLineReader& lines, CarReadObserver& observer);

}  // namespace qv
