// SPDX-License-Identifier: GPL-3.0-or-later
// Peak memory of reading a car file: each generated file is read by qv-read-car in a
// process of its own, and the kernel's account of that process's peak resident memory
// is set against the limit of twice the file's size plus 30 MB. The same runs time a
// first load in a new process, where every size pays for new memory alike.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "large_cars.h"
#include "temp_folder.h"

namespace qv::bench {
namespace {

constexpr int kRuns = 9;
constexpr double kMB = 1 << 20;
constexpr CarShape kShapes[] = {CarShape::kDescriptionLines, CarShape::kLongLine};
constexpr size_t kSizesMB[] = {1, 10, 100};

struct Reading {
  bool ok = true;
  long peakKilobytes = 0;   // the highest of the runs: a peak is a worst case
  double seconds = 0;       // the median of the runs
  double floorSeconds = 0;  // the median of the empty file's runs beside them
};

// Runs of the file alternate with runs of an empty file, so the process's own start
// and end, which drift with the machine's load, can be taken off the load's time.
Reading Read(const std::string& reader, const std::string& file, const std::string& empty,
             const std::string& folder) {
  Reading reading;
  std::vector<double> seconds, floorSeconds;
  RunChild({reader, empty}, folder, {}, "/dev/null");  // warm: the program from disk
  for (int run = 0; run < kRuns; ++run) {
    const ChildRun floor = RunChild({reader, empty}, folder, {}, "/dev/null");
    const ChildRun child = RunChild({reader, file}, folder, {}, "/dev/null");
    if (!child.exitedZero || !floor.exitedZero) {
      std::fprintf(stderr, "reading %s failed\n", file.c_str());
      reading.ok = false;
      return reading;
    }
    reading.peakKilobytes = std::max(reading.peakKilobytes, child.peakKilobytes);
    seconds.push_back(child.seconds);
    floorSeconds.push_back(floor.seconds);
  }
  reading.seconds = Median(seconds);
  reading.floorSeconds = Median(floorSeconds);
  return reading;
}

}  // namespace
}  // namespace qv::bench

int main() {
  using namespace qv::bench;
  const std::string reader = OwnFolder() + "/qv-read-car";
  TempFolder folder;
  const std::string empty = folder.File("empty.car");
  WriteBytes(empty, "");
  // The files are made by a process of its own: the kernel counts a parent's peak
  // memory at the fork into its child's peak, so this one must never hold a file.
  if (!RunChild({OwnFolder() + "/qv-make-large-cars", folder.path()}, folder.path(), {},
                "/dev/null")
           .exitedZero) {
    std::fprintf(stderr, "making the car files failed\n");
    return 1;
  }
  const Reading floor = Read(reader, empty, empty, folder.path());
  std::printf("%-32s %8s %9s %9s %11s\n", "file", "size MB", "peak MB", "limit MB", "load ms");
  std::printf("%-32s %8.1f %9.1f %9s %11.1f\n", "empty file (the process alone)", 0.0,
              floor.peakKilobytes / 1024.0, "-", floor.floorSeconds * 1e3);
  bool all = floor.ok;
  for (CarShape shape : kShapes) {
    double msPerMB[std::size(kSizesMB)] = {};
    for (size_t i = 0; i < std::size(kSizesMB); ++i) {
      const size_t mb = kSizesMB[i];
      const std::string name = LargeCarFileName(shape, mb);
      const std::string file = folder.File(name);
      const double sizeMB = std::filesystem::file_size(file) / kMB;
      const Reading reading = Read(reader, file, empty, folder.path());
      std::filesystem::remove(file);
      const double limitMB = 2 * sizeMB + 30;
      const bool met = reading.ok && reading.peakKilobytes / 1024.0 <= limitMB;
      // The process's own start and end are the empty file's time; the rest is the load.
      const double loadMs = (reading.seconds - reading.floorSeconds) * 1e3;
      msPerMB[i] = loadMs / sizeMB;
      std::printf("%-32s %8.1f %9.1f %9.1f %11.1f %s\n", name.c_str(), sizeMB,
                  reading.peakKilobytes / 1024.0, limitMB, loadMs, met ? "met" : "MISSED");
      all = all && met;
    }
    std::printf("(info) first-load time per MB (%s): 100 MB / 1 MB %8.3g\n", ShapeName(shape),
                msPerMB[std::size(kSizesMB) - 1] / msPerMB[0]);
  }
  return all ? 0 : 2;
}
