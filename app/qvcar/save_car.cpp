#include "save_car.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "car_file.h"
#include "command_line.h"
#include "file_errors.h"
#include "regional_time.h"

namespace qv::cli {
namespace {

void WriteToStandardOutput(const std::string& bytes) {
  std::fflush(stdout);  // nothing printed earlier may come after the car
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t done = ::write(STDOUT_FILENO, at, left);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) ThrowFileError(errno, kStandardStream);
    at += done;
    left -= static_cast<size_t>(done);
  }
}

}  // namespace

void SaveCar(const CarDefinition& car, const std::string& out) {
  if (out != kStandardStream) {
    WriteCarFile(car, out);
    return;
  }
  WriteToStandardOutput(CarFileText(car, FormatDateTime(LocalNow(), RegionalSettingsFromLocale())));
}

}  // namespace qv::cli
