// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_car.h"

#include "car_file.h"
#include "command_line.h"
#include "platform.h"
#include "produced_blocks.h"
#include "regional_time.h"
#include "save_time.h"

namespace qv::cli {

void SaveCar(const CarDefinition& car, const std::string& out) {
  if (out != kStandardStream) {
    WriteCarFile(car, out, SaveTime(), RegionalSettingsFromLocale());
    return;
  }
  // In blocks as they are made, as a file gets them: a car of many megabytes is never
  // held whole a second time.
  const std::string generatedAt = FormatDateTime(SaveTime(), RegionalSettingsFromLocale());
  WriteInBlocks([&](const ByteSink& sink) { StreamCarFileText(car, generatedAt, sink); },
                WriteStandardOutput);
}

}  // namespace qv::cli
