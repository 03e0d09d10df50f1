// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing car files: the four base cars, and generated files of 1, 10
// and 100 MB, each beside the plainest reading or writing of the same bytes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "base_cars.h"
#include "baselines.h"
#include "car_file.h"
#include "large_cars.h"
#include "target_report.h"
#include "temp_folder.h"

namespace qv::bench {
namespace {

constexpr size_t kMB = size_t{1} << 20;
constexpr size_t kSizesMB[] = {1, 10, 100};
constexpr CarShape kShapes[] = {CarShape::kDescriptionLines, CarShape::kLongLine};
const char* const kBaseCarNames[kBaseCarCount] = {"Tarvik", "Melbor", "Glannet", "Oxtrel"};

// One car, its written bytes and the file that holds them.
struct Input {
  std::string name;  // "Tarvik", "lines/100MB"
  CarDefinition car;
  std::string text;
  std::string path;
};

// Hands the memory freed after a read back to the system, so that every read, of
// 1 MB as of 100 MB, gets new memory as a load in a new editor does. Otherwise
// small reads reuse what the last one freed while large ones get fresh pages.
void ReturnFreedMemory() { malloc_trim(0); }

// Each read fills a fresh definition, as a load in a new editor does; putting the
// filled one away is not part of the read.
void ReadBench(benchmark::State& state, const Input* in) {
  bool same = true;
  for (auto _ : state) {
    auto car = std::make_unique<CarDefinition>();
    ReadCarFile(*car, in->path);
    benchmark::DoNotOptimize(car.get());
    state.PauseTiming();
    same = same && car->Description == in->car.Description;
    car.reset();
    ReturnFreedMemory();
    state.ResumeTiming();
  }
  if (!same) state.SkipWithError("read back a different car");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in->text.size()));
}

// Context only: the scan for line feeds alone, without storing what was read.
void SplitLinesBench(benchmark::State& state, const Input* in) {
  for (auto _ : state) benchmark::DoNotOptimize(SplitLines(in->path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in->text.size()));
}

// The reader's baseline: it stores every line it reads, and so does this.
void KeepLinesBench(benchmark::State& state, const Input* in) {
  for (auto _ : state) {
    auto lines = std::make_unique<std::vector<std::string>>(KeepLines(in->path));
    benchmark::DoNotOptimize(lines.get());
    state.PauseTiming();
    lines.reset();
    ReturnFreedMemory();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in->text.size()));
}

// Context for the figures above: what merely getting the memory for that many bytes
// costs here (page faults), which every reader storing them pays on a first load.
void FreshMemoryBench(benchmark::State& state, const Input* in) {
  for (auto _ : state) TouchFreshMemory(in->text.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in->text.size()));
}

void WriteBench(benchmark::State& state, const Input* in, std::string target) {
  for (auto _ : state) WriteCarFile(in->car, target, FixedTime(), FixedRegion());
  if (ReadBytes(target) != in->text) state.SkipWithError("wrote other bytes");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in->text.size()));
}

void PlainWriteBench(benchmark::State& state, const Input* in, std::string target) {
  for (auto _ : state) PlainReplace(target, in->text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in->text.size()));
}

Input MakeInput(const TempFolder& folder, std::string name, CarDefinition car) {
  Input in{std::move(name), std::move(car), {}, {}};
  in.text = WrittenText(in.car);
  std::string file = in.name;
  for (char& c : file) c = c == '/' ? '-' : c;
  in.path = folder.File(file + ".car");
  WriteBytes(in.path, in.text);
  return in;
}

// File work is mostly waiting on the kernel and the disk: wall time is what counts.
void Register(const std::string& name, auto fn, auto... args) {
  benchmark::RegisterBenchmark(name.c_str(), fn, args...)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

std::string Size(size_t mb) { return std::to_string(mb) + "MB"; }

// Each row is checked for both shapes: "%s" in the label becomes the shape's name.
struct TargetRow {
  const char* label;
  const char* subject;
  size_t subjectMB;
  const char* baseline;
  size_t baselineMB;
  Check check;
  double limit;
};
constexpr TargetRow kTargetRows[] = {
    {"read 100 MB (%s) / lines split and kept", "ReadCarFile", 100, "KeepLines", 100,
     Check::kThroughputAtLeast, 0.5},
    {"(info) read 100 MB (%s) / line split, nothing kept", "ReadCarFile", 100, "SplitLines", 100,
     Check::kThroughputInfo, 0},
    {"(info) read 100 MB (%s) / new memory touched", "ReadCarFile", 100, "FreshMemory", 100,
     Check::kThroughputInfo, 0},
    {"write 100 MB (%s) / plain write", "WriteCarFile", 100, "PlainWrite", 100,
     Check::kThroughputAtLeast, 0.5},
    {"read time per MB (%s): 100 MB / 1 MB", "ReadCarFile", 100, "ReadCarFile", 1,
     Check::kTimePerByteWithin, 0.25},
    {"(info) lines kept time per MB (%s): 100 MB / 1 MB", "KeepLines", 100, "KeepLines", 1,
     Check::kTimePerByteInfo, 0},
    // From 10 MB up: a write of 1 MB is mostly the fixed cost of fsync and rename.
    {"write time per MB (%s): 100 MB / 10 MB", "WriteCarFile", 100, "WriteCarFile", 10,
     Check::kTimePerByteWithin, 0.25},
    {"(info) write time per MB (%s): 100 MB / 1 MB", "WriteCarFile", 100, "WriteCarFile", 1,
     Check::kTimePerByteInfo, 0},
    {"(info) plain write time per MB (%s): 100 MB / 10 MB", "PlainWrite", 100, "PlainWrite", 10,
     Check::kTimePerByteInfo, 0},
};

std::vector<Target> Targets() {
  static std::vector<std::string> labels;  // Target keeps a pointer to its label
  labels.reserve(std::size(kShapes) * std::size(kTargetRows));
  std::vector<Target> targets;
  for (CarShape shape : kShapes) {
    const std::string s = ShapeName(shape);
    for (const TargetRow& row : kTargetRows) {
      std::string label = row.label;
      label.replace(label.find("%s"), 2, s);
      labels.push_back(std::move(label));
      targets.push_back({labels.back().c_str(), row.subject + ("/" + s + "/") + Size(row.subjectMB),
                         row.baseline + ("/" + s + "/") + Size(row.baselineMB), row.check,
                         row.limit});
    }
  }
  return targets;
}

}  // namespace
}  // namespace qv::bench

int main(int argc, char** argv) {
  using namespace qv::bench;
  TempFolder folder;
  std::vector<std::unique_ptr<Input>> inputs;
  for (int i = 0; i < qv::kBaseCarCount; ++i) {
    qv::CarDefinition car;
    qv::ApplyBaseCar(car, i);
    inputs.push_back(std::make_unique<Input>(MakeInput(folder, kBaseCarNames[i], std::move(car))));
    const Input* in = inputs.back().get();
    Register("ReadCarFile/" + in->name, ReadBench, in);
    Register("WriteCarFile/" + in->name, WriteBench, in, folder.File(in->name + ".out.car"));
  }
  for (CarShape shape : kShapes) {
    for (size_t mb : kSizesMB) {
      const std::string name = std::string(ShapeName(shape)) + "/" + Size(mb);
      inputs.push_back(std::make_unique<Input>(MakeInput(folder, name, LargeCar(shape, mb * kMB))));
      const Input* in = inputs.back().get();
      const std::string out = folder.File(ShapeName(shape) + Size(mb));
      Register("ReadCarFile/" + name, ReadBench, in);
      Register("SplitLines/" + name, SplitLinesBench, in);
      Register("KeepLines/" + name, KeepLinesBench, in);
      Register("FreshMemory/" + name, FreshMemoryBench, in);
      Register("WriteCarFile/" + name, WriteBench, in, out + ".out.car");
      Register("PlainWrite/" + name, PlainWriteBench, in, out + ".plain.car");
    }
  }
  const std::vector<Target> targets = Targets();
  return RunAndReport(argc, argv, targets);
}
