// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar check over a modder's folder: 10,000 small cars (1 to 2 KB each), made here,
// checked by one qvcar process against reading the same files with one cat process,
// interleaved, both as whole processes with their output to /dev/null. The rate
// ratio (cat's time over qvcar's) must reach 0.5.
// Then the 100 MB hostile files: qvcar check on each in a process of its own, its
// peak memory against the core's bound for them (three times the size plus 50 MB),
// beside the core's reader alone (qv-read-car) on the same file.
// Usage: qv-bench-qvcar-check [RUNS]   (default 11 of each)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "large_cars.h"
#include "temp_folder.h"

namespace qv::bench {
namespace {

constexpr int kCars = 10000;
constexpr double kRateLimit = 0.5;
constexpr double kMB = 1 << 20;

// Car i: Glannet with its own values and a description that makes it 1 to 2 KB.
std::string SmallCar(int i) {
  const size_t bytes = 1040 + (static_cast<size_t>(i) * 7919) % 960;
  CarDefinition car = LargeCar(CarShape::kDescriptionLines, bytes);
  car.Name = "Car" + std::to_string(i);
  car.acceleration = std::to_string(150 + i % 150);
  car.viscosity = "0," + std::to_string(50 + i % 50);
  car.grip = std::to_string(20 + i % 300);
  car.antislide_1 = i % 2 == 0;
  return WrittenText(car);
}

bool Run(const std::vector<std::string>& argv, const std::string& folder, double* seconds) {
  const ChildRun run = RunChild(argv, folder, {}, "/dev/null");
  if (seconds) *seconds = run.seconds;
  return run.exitedZero;
}

// A hostile file written in 1 MB pieces, so this process never holds it.
struct HostileFile {
  const char* name;
  std::string head;
  std::function<std::string(size_t i)> piece;
  size_t pieces;
  std::string tail;
  // The core's reader loads it without a failure and within its bound. Where not, the
  // figures are shown for comparison only: qvcar fails with the message, as the editor.
  bool loads = true;
};

bool WritePieces(const std::string& path, const HostileFile& file) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  std::string block = file.head;
  bool ok = true;
  for (size_t i = 0; i < file.pieces; ++i) {
    block += file.piece(i);
    if (block.size() >= kMB) {
      ok = ok && std::fwrite(block.data(), 1, block.size(), out) == block.size();
      block.clear();
    }
  }
  block += file.tail;
  ok = ok && std::fwrite(block.data(), 1, block.size(), out) == block.size();
  return std::fclose(out) == 0 && ok;
}

// The big files of the core's hostile-file test, at 100 MB.
const HostileFile kHostileFiles[] = {
    {"no line end, bytes that are no key", "", [](size_t) { return std::string(1024, 'x'); },
     100 * 1024, ""},
    {"Car and a name without a line end", "Car\r\n",
     [](size_t i) { return std::string(1024, static_cast<char>('a' + i % 26)); }, 100 * 1024, ""},
    {"6,000,000 short description lines", "Car\r\nLong\r\n  description 6000000\r\n",
     [](size_t i) { return "    line " + std::to_string(i) + "\r\n"; }, 6000000,
     "  grip 7\r\nEnd\r\n"},
    // The message quotes the whole count text; the core's failure holds it several
    // times over, beyond the bound, and qvcar should add nothing to that.
    {"a count of 100 MB, quoted by its error", "  description ",
     [](size_t) { return std::string(1024, 'x'); }, 100 * 1024, "", false},
};

// qvcar check and the core's reader alone (qv-read-car), each in a process of its
// own, on the file at `path`, which is removed afterwards. Peak memory is held to the
// core's bound for hostile files, three times the size plus 50 MB.
bool MeasurePeak(const std::string& qvcar, const std::string& what, const std::string& path,
                 const std::string& folder, bool loads = true) {
  const double sizeMB = std::filesystem::file_size(path) / kMB;
  const ChildRun checked = RunChild({qvcar, "check", path}, folder, {}, "/dev/null");
  const ChildRun read = RunChild({OwnFolder() + "/qv-read-car", path}, folder, {}, "/dev/null");
  std::filesystem::remove(path);
  const double qvcarMB = checked.peakKilobytes / 1024.0, coreMB = read.peakKilobytes / 1024.0;
  const double limit = 3 * sizeMB + 50;
  if (!loads) {
    const bool failed = !checked.exitedZero && !read.exitedZero;
    std::printf("%-40s %8.1f %9.1f %9.1f %9s %7.2f %s\n", what.c_str(), sizeMB, qvcarMB, coreMB,
                "(info)", checked.seconds, failed ? "" : "LOADED");
    return failed;
  }
  const bool met = checked.exitedZero && read.exitedZero && qvcarMB <= limit;
  std::printf("%-40s %8.1f %9.1f %9.1f %9.1f %7.2f %s\n", what.c_str(), sizeMB, qvcarMB, coreMB,
              limit, checked.seconds, met ? "met" : "MISSED");
  return met;
}

// Returns 0 when every file kept the bound, 2 when one did not, 1 when a file could
// not be made.
int CheckHostileFiles(const std::string& qvcar, const std::string& folder) {
  std::printf("%-40s %8s %9s %9s %9s %7s\n", "file", "size MB", "qvcar MB", "core MB", "limit MB",
              "qvcar s");
  bool all = true;
  // One at a time, so the disk holds a single 100 MB file.
  for (const HostileFile& file : kHostileFiles) {
    const std::string path = folder + "/hostile.car";
    if (!WritePieces(path, file)) return 1;
    all = MeasurePeak(qvcar, file.name, path, folder, file.loads) && all;
  }
  // The editor's own large cars, made by a process of its own (see qv-read-peak).
  const ChildRun made =
      RunChild({OwnFolder() + "/qv-make-large-cars", folder}, folder, {}, "/dev/null");
  if (!made.exitedZero) return 1;
  for (CarShape shape : {CarShape::kDescriptionLines, CarShape::kLongLine}) {
    for (size_t mb : {1, 10}) std::filesystem::remove(folder + "/" + LargeCarFileName(shape, mb));
    const std::string name = LargeCarFileName(shape, 100);
    all = MeasurePeak(qvcar, name, folder + "/" + name, folder) && all;
  }
  return all ? 0 : 2;
}

}  // namespace
}  // namespace qv::bench

int main(int argc, char** argv) {
  using namespace qv::bench;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
  if (runs < 1) return 1;
  const std::string qvcar = QV_QVCAR_PATH;
  TempFolder folder;
  std::filesystem::create_directory(folder.File("cars"));
  std::vector<std::string> catArgs = {"/bin/cat"};
  size_t bytes = 0, smallest = SIZE_MAX, largest = 0;
  for (int i = 0; i < kCars; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "cars/car%05d.car", i);
    const std::string text = SmallCar(i);
    WriteBytes(folder.File(name), text);
    catArgs.emplace_back(name);
    bytes += text.size();
    smallest = std::min(smallest, text.size());
    largest = std::max(largest, text.size());
  }
  const std::vector<std::string> checkArgs = {qvcar, "check", "cars"};

  // Warm: the files and both programs in the page cache.
  if (!Run(catArgs, folder.path(), nullptr) || !Run(checkArgs, folder.path(), nullptr)) {
    std::fprintf(stderr, "cat or qvcar check failed on the cars\n");
    return 1;
  }
  std::vector<double> catSeconds, checkSeconds;
  for (int i = 0; i < runs; ++i) {
    double catTime, checkTime;
    // Alternate which goes first, so a drift in background load falls on both alike.
    const bool catFirst = i % 2 == 0;
    bool ok = catFirst ? Run(catArgs, folder.path(), &catTime) : true;
    ok = ok && Run(checkArgs, folder.path(), &checkTime);
    if (!catFirst) ok = ok && Run(catArgs, folder.path(), &catTime);
    if (!ok) {
      std::fprintf(stderr, "a run failed\n");
      return 1;
    }
    catSeconds.push_back(catTime);
    checkSeconds.push_back(checkTime);
  }
  const double catTime = Median(catSeconds), checkTime = Median(checkSeconds);
  const double ratio = catTime / checkTime;
  const bool met = ratio >= kRateLimit;
  std::printf("%d cars, %.1f MB (%zu to %zu bytes each), %d interleaved runs each\n", kCars,
              bytes / kMB, smallest, largest, runs);
  std::printf("%-14s %16s\n", "", "median time ms");
  std::printf("%-14s %16.1f\n", "qvcar check", checkTime * 1e3);
  std::printf("%-14s %16.1f\n", "cat", catTime * 1e3);
  std::printf("%-58s %12.4g  >=   %-5g %s\n", "qvcar check rate / cat rate, 10,000 small cars",
              ratio, kRateLimit, met ? "met" : "MISSED");

  std::printf("\nqvcar check on 100 MB files: peak memory, the core's reader alone beside it\n");
  const int hostile = CheckHostileFiles(qvcar, folder.path());
  if (hostile == 1) {
    std::fprintf(stderr, "making or checking a 100 MB file failed\n");
    return 1;
  }
  return met && hostile == 0 ? 0 : 2;
}
