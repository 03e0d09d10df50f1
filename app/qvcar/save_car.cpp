#include "save_car.h"

#include "car_file.h"
#include "command_line.h"
#include "platform.h"
#include "regional_time.h"

namespace qv::cli {

void SaveCar(const CarDefinition& car, const std::string& out) {
  if (out != kStandardStream) {
    WriteCarFile(car, out);
    return;
  }
  WriteStandardOutput(CarFileText(car, FormatDateTime(LocalNow(), RegionalSettingsFromLocale())));
}

}  // namespace qv::cli
