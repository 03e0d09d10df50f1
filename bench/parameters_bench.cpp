// The work behind one user action on a parameter: the leave pass after a load, one
// step of a trackbar drag, and the two decimal conversions they are made of.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base_cars.h"
#include "number_rules.h"
#include "parameters.h"
#include "target_report.h"

namespace qv::bench {
namespace {

const char* const kBaseCarNames[kBaseCarCount] = {"Tarvik", "Melbor", "Glannet", "Oxtrel"};

// The pass a load ends with: all eleven fields left in order, three of them
// recomputing the top speed. After the first pass the texts stay as they are, as
// they do when the editor runs it again on unchanged fields.
void LeavePassBench(benchmark::State& state, int baseCar) {
  CarDefinition car;
  ApplyBaseCar(car, baseCar);
  TrackbarPositions positions{};
  std::string topSpeed;
  for (auto _ : state) {
    for (const ParameterInfo& info : kParameters) LeaveField(car, positions, topSpeed, info.id);
    benchmark::DoNotOptimize(topSpeed.data());
  }
}

// One step of a drag over the whole scale and back, as the thumb passes every position.
void MoveTrackbarBench(benchmark::State& state, Parameter p) {
  CarDefinition car;
  ApplyBaseCar(car, 2);
  TrackbarPositions positions{};
  std::string topSpeed;
  const int maximum = Info(p).maximum;
  int position = 0;
  int direction = 1;
  for (auto _ : state) {
    MoveTrackbar(car, positions, topSpeed, p, position);
    benchmark::DoNotOptimize(topSpeed.data());
    if (position + direction < 0 || position + direction > maximum) direction = -direction;
    position += direction;
  }
}

// Texts the editor meets: field values, top speeds, the exponent forms.
const char* const kDecimalTexts[] = {
    "0,6", "293,333333333333",  "0,05",      "1E-5", "1,5E15", "-2,5",
    "200", "0,666666666666667", "   12,5e3 "};

void ParseDecimalBench(benchmark::State& state, std::string text) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseDecimal(text));
}

void FormatDecimalBench(benchmark::State& state, qv::Extended value) {
  for (auto _ : state) {
    std::string text = FormatDecimal(value);
    benchmark::DoNotOptimize(text.data());
  }
}

void Register(const std::string& name, auto fn, auto arg) {
  benchmark::RegisterBenchmark(name.c_str(), fn, arg)->Unit(benchmark::kNanosecond);
}

constexpr Parameter kTopSpeedParameters[] = {Parameter::acceleration, Parameter::enginefriction,
                                             Parameter::viscosity};

}  // namespace
}  // namespace qv::bench

int main(int argc, char** argv) {
  using namespace qv::bench;
  std::vector<Target> targets;
  static std::vector<std::string> labels;  // Target keeps a pointer to its label
  labels.reserve(qv::kBaseCarCount + std::size(kTopSpeedParameters));
  for (int car = 0; car < qv::kBaseCarCount; ++car) {
    const std::string name = std::string("LeavePass/") + kBaseCarNames[car];
    Register(name, LeavePassBench, car);
    labels.push_back("leave pass with top speed, " + std::string(kBaseCarNames[car]) +
                     " / 120 Hz frame");
    targets.push_back({labels.back().c_str(), name, "", Check::kFrameFractionBelow, 0.001});
  }
  for (qv::Parameter p : kTopSpeedParameters) {
    const std::string name = std::string("MoveTrackbar/") + qv::Info(p).name;
    Register(name, MoveTrackbarBench, p);
    labels.push_back("trackbar step with top speed, " + std::string(qv::Info(p).name) +
                     " / 120 Hz frame");
    targets.push_back({labels.back().c_str(), name, "", Check::kFrameFractionBelow, 0.001});
  }
  Register("MoveTrackbar/grip", MoveTrackbarBench, qv::Parameter::grip);
  for (const char* text : kDecimalTexts) {
    Register(std::string("ParseDecimal/\"") + text + "\"", ParseDecimalBench, std::string(text));
    const qv::Extended value = qv::ParseDecimal(text);
    Register(std::string("FormatDecimal/") + qv::FormatDecimal(value), FormatDecimalBench, value);
  }
  return RunAndReport(argc, argv, targets);
}
