// SPDX-License-Identifier: GPL-3.0-or-later
// The work behind one user action on a parameter: the leave pass after a load, one
// step of a trackbar drag, and the two decimal conversions they are made of. On x86-64
// the conversions and the leave pass also run in hardware long double, as the editor
// computed them before it had its own 80-bit type, and the two are compared.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "base_cars.h"
#include "car_format.h"
#include "editor_state.h"
#include "number_rules.h"
#include "target_report.h"

#if defined(__x86_64__)
#define QV_LONG_DOUBLE_REFERENCE 1
#include "long_double_rules.h"
#endif

namespace qv::bench {
namespace {

const char* const kBaseCarNames[kBaseCarCount] = {"Tarvik", "Melbor", "Glannet", "Oxtrel"};

// The pass a load ends with: all eleven fields left in order, three of them
// recomputing the top speed. After the first pass the texts stay as they are, as
// they do when the editor runs it again on unchanged fields.
void LeavePassBench(benchmark::State& state, int baseCar) {
  EditorState editor;
  ApplyBaseCar(editor.car, baseCar);
  for (auto _ : state) {
    LeavePass(editor);
    benchmark::DoNotOptimize(editor.topSpeed.data());
  }
}

// One step of a drag over the whole scale and back, as the thumb passes every position.
void MoveTrackbarBench(benchmark::State& state, Parameter p) {
  EditorState editor;
  ApplyBaseCar(editor.car, 2);
  const int maximum = FieldOf(p).scale.maximum;
  int position = 0;
  int direction = 1;
  for (auto _ : state) {
    MoveTrackbar(editor, p, position);
    benchmark::DoNotOptimize(editor.topSpeed.data());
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

#ifdef QV_LONG_DOUBLE_REFERENCE
// The leave pass as it was computed in long double: the same steps as LeaveField, with
// the decimal ones taken from the frozen reference.
void ReferenceLeaveField(CarDefinition& car, TrackbarPositions& positions, std::string& topSpeed,
                         Parameter p) {
  std::string& text = car.*FieldOf(p).member;
  const TrackbarScale& scale = FieldOf(p).scale;
  int64_t step;
  if (scale.kind == ParameterKind::kInteger) {
    step = ParseInteger(text) / scale.factor;
  } else {
    if (scale.topSpeed) {
      car.viscosity = ToWindowDecimal(car.viscosity);
      car.enginefriction = ToWindowDecimal(car.enginefriction);
    } else {
      text = ToWindowDecimal(text);
    }
    static const Extended kTenth = ParseDecimal("0,1");
    const long double stepValue = scale.step == kTenth ? 0.1L : 0.05L;
    step = reference::StepOf(text, stepValue);
  }
  positions[static_cast<int>(p)] =
      static_cast<int32_t>(std::clamp<int64_t>(step, 0, scale.maximum));
  if (scale.topSpeed) {
    if (scale.kind == ParameterKind::kInteger) {
      car.viscosity = ToWindowDecimal(car.viscosity);
      car.enginefriction = ToWindowDecimal(car.enginefriction);
    }
    topSpeed = reference::TopSpeedText(car.acceleration, car.viscosity, car.enginefriction);
  }
}

void ReferenceLeavePassBench(benchmark::State& state, int baseCar) {
  CarDefinition car;
  ApplyBaseCar(car, baseCar);
  TrackbarPositions positions{};
  std::string topSpeed;
  for (auto _ : state) {
    for (Parameter p : kAllParameters) ReferenceLeaveField(car, positions, topSpeed, p);
    benchmark::DoNotOptimize(topSpeed.data());
  }
}

void ReferenceParseDecimalBench(benchmark::State& state, std::string text) {
  for (auto _ : state) benchmark::DoNotOptimize(reference::ParseDecimal(text));
}

void ReferenceFormatDecimalBench(benchmark::State& state, std::string text) {
  const long double value = reference::ParseDecimal(text);
  for (auto _ : state) {
    std::string formatted = reference::FormatDecimal(value);
    benchmark::DoNotOptimize(formatted.data());
  }
}
#endif

void Register(const std::string& name, auto fn, auto arg) {
  benchmark::RegisterBenchmark(name.c_str(), fn, arg)->Unit(benchmark::kNanosecond);
}

constexpr Parameter kTopSpeedParameters[] = {Parameter::kAcceleration, Parameter::kEnginefriction,
                                             Parameter::kViscosity};

}  // namespace
}  // namespace qv::bench

int main(int argc, char** argv) {
  using namespace qv::bench;
  std::vector<Target> targets;
  static std::deque<std::string> labels;  // Target keeps a pointer to its label
  // The 80-bit type against long double, per iteration. No user feels one
  // conversion; what they feel is the leave pass and the trackbar step per frame, so
  // these are shown, not judged.
  [[maybe_unused]] const auto compare = [&](const std::string& what, const std::string& subject,
                                            const std::string& baseline) {
    labels.push_back(what + " / long double");
    targets.push_back({labels.back().c_str(), subject, baseline, Check::kTimeRatioInfo, 0});
  };
  for (int car = 0; car < qv::kBaseCarCount; ++car) {
    const std::string name = std::string("LeavePass/") + kBaseCarNames[car];
    Register(name, LeavePassBench, car);
    labels.push_back("leave pass with top speed, " + std::string(kBaseCarNames[car]) +
                     " / 120 Hz frame");
    targets.push_back({labels.back().c_str(), name, "", Check::kFrameFractionBelow, 0.001});
#ifdef QV_LONG_DOUBLE_REFERENCE
    const std::string reference = std::string("LeavePassLongDouble/") + kBaseCarNames[car];
    Register(reference, ReferenceLeavePassBench, car);
    compare("leave pass, " + std::string(kBaseCarNames[car]), name, reference);
#endif
  }
  for (qv::Parameter p : kTopSpeedParameters) {
    const std::string name = std::string("MoveTrackbar/") + qv::FieldOf(p).name;
    Register(name, MoveTrackbarBench, p);
    labels.push_back("trackbar step with top speed, " + std::string(qv::FieldOf(p).name) +
                     " / 120 Hz frame");
    targets.push_back({labels.back().c_str(), name, "", Check::kFrameFractionBelow, 0.001});
  }
  Register("MoveTrackbar/grip", MoveTrackbarBench, qv::Parameter::kGrip);
  for (const char* text : kDecimalTexts) {
    const std::string parse = std::string("ParseDecimal/\"") + text + "\"";
    Register(parse, ParseDecimalBench, std::string(text));
    const qv::Extended value = qv::ParseDecimal(text);
    const std::string format = std::string("FormatDecimal/") + qv::FormatDecimal(value);
    Register(format, FormatDecimalBench, value);
#ifdef QV_LONG_DOUBLE_REFERENCE
    const std::string parseReference = std::string("ParseDecimalLongDouble/\"") + text + "\"";
    Register(parseReference, ReferenceParseDecimalBench, std::string(text));
    compare(parse, parse, parseReference);
    const std::string formatReference =
        std::string("FormatDecimalLongDouble/") + qv::FormatDecimal(value);
    Register(formatReference, ReferenceFormatDecimalBench, std::string(text));
    compare(format, format, formatReference);
#endif
  }
  return RunAndReport(argc, argv, targets);
}
