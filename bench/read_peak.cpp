// Peak memory of reading a car file: each generated file is read by qv-read-car in a
// process of its own, and the kernel's account of that process's peak resident memory
// is set against the limit of twice the file's size plus 30 MB.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "large_cars.h"
#include "temp_folder.h"

namespace qv::bench {
namespace {

constexpr long kRuns = 3;  // the highest of these counts: a peak is a worst case
constexpr double kMB = 1 << 20;

long PeakOfReading(const std::string& reader, const std::string& file, const std::string& folder) {
  long peak = 0;
  for (long run = 0; run < kRuns; ++run) {
    const ChildRun child = RunChild({reader, file}, folder, {}, "/dev/null");
    if (!child.exitedZero) {
      std::fprintf(stderr, "reading %s failed\n", file.c_str());
      return -1;
    }
    peak = std::max(peak, child.peakKilobytes);
  }
  return peak;
}

}  // namespace
}  // namespace qv::bench

int main() {
  using namespace qv::bench;
  const std::string reader = OwnFolder() + "/qv-read-car";
  TempFolder folder;
  const std::string empty = folder.File("empty.car");
  WriteBytes(empty, "");
  const long floor = PeakOfReading(reader, empty, folder.path());
  std::printf("%-34s %10s %12s %12s\n", "file", "size MB", "peak MB", "limit MB");
  std::printf("%-34s %10.1f %12.1f %12s\n", "empty file (the process alone)", 0.0, floor / 1024.0,
              "-");
  bool all = floor >= 0;
  for (CarShape shape : {CarShape::kDescriptionLines, CarShape::kLongLine}) {
    for (size_t mb : {1, 10, 100}) {
      const std::string name = std::string(ShapeName(shape)) + "-" + std::to_string(mb) + "MB.car";
      const std::string file = folder.File(name);
      const std::string text = WrittenText(LargeCar(shape, mb << 20));
      WriteBytes(file, text);
      const long peak = PeakOfReading(reader, file, folder.path());
      const double sizeMB = text.size() / kMB;
      const double limitMB = 2 * sizeMB + 30;
      const bool met = peak >= 0 && peak / 1024.0 <= limitMB;
      std::printf("%-34s %10.1f %12.1f %12.1f %s\n", name.c_str(), sizeMB, peak / 1024.0, limitMB,
                  met ? "met" : "MISSED");
      all = all && met;
      std::remove(file.c_str());
    }
  }
  return all ? 0 : 2;
}
