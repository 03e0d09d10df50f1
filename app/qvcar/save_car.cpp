#include "save_car.h"

#include "car_file.h"
#include "command_line.h"
#include "platform.h"
#include "regional_time.h"
#include "save_time.h"

namespace qv::cli {

void SaveCar(const CarDefinition& car, const std::string& out) {
  if (out != kStandardStream) {
    WriteCarFile(car, out, SaveTime(), RegionalSettingsFromLocale());
    return;
  }
  WriteStandardOutput(CarFileText(car, FormatDateTime(SaveTime(), RegionalSettingsFromLocale())));
}

}  // namespace qv::cli
