// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of one user action on a parameter, what the user waits for
// in one frame: the leave pass after a load (read the controls, run the pass,
// write back what changed), leaving one field, and one step of a trackbar drag.
// Each runs with Glannet's description, with one just inside the description
// box's capacity and with a held one of 10 MB, which the controls keep as bytes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSignalBlocker>
#include <QSlider>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "car_editor_window.h"
#include "car_text_box.h"
#include "dialogs.h"
#include "target_report.h"
#include "text_lines.h"

namespace qv::bench {
namespace {

class SilentDialogs : public Dialogs {
 public:
  void Information(const QString&, const QString&) override {}
  void Error(const QString&, const QString&) override {}
  std::optional<QString> OpenFile(const FileDialogSettings&) override { return std::nullopt; }
  std::optional<QString> SaveFile(const FileDialogSettings&) override { return std::nullopt; }
  Answer Ask(const QString&, const Question&) override { return Answer::kCancel; }
};

enum class Description { kGlannet, kNearCapacity, kHeld };
const char* const kDescriptionNames[] = {"Glannet", "60000 characters", "held 10 MB"};

// The window as it opens, with the description replaced as asked.
struct Window {
  explicit Window(Description description) : form(dialogs) {
    if (description == Description::kGlannet) return;
    const size_t lines = description == Description::kNearCapacity ? 1000 : 170'000;
    TextLines text;
    for (size_t i = 0; i < lines; ++i) text.push_back(std::string(59, 'x'));
    form.findChild<CarTextBox*>(QStringLiteral("Memo_Description"))->SetLines(std::move(text));
  }
  SilentDialogs dialogs;
  CarEditorWindow form;
};

void LeavePassBench(benchmark::State& state, Description description) {
  Window window(description);
  for (auto _ : state) window.form.applyEveryField();
}

void LeaveFieldBench(benchmark::State& state, Description description) {
  Window window(description);
  for (auto _ : state) window.form.applyField(Parameter::viscosity);
}

// Steps to and fro over the whole scale, each step rewriting the field and the top speed.
void TrackbarStepBench(benchmark::State& state, Description description) {
  Window window(description);
  auto* bar = window.form.findChild<QSlider*>(QStringLiteral("TrackBar_acceleration"));
  int position = 0, direction = 1;
  for (auto _ : state) {
    {
      const QSignalBlocker quiet(bar);
      bar->setSliderPosition(position);
    }
    window.form.applyTrackBar(Parameter::acceleration);
    if (position + direction < 0 || position + direction > bar->maximum()) direction = -direction;
    position += direction;
  }
}

}  // namespace
}  // namespace qv::bench

int main(int argc, char** argv) {
  using namespace qv::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  std::vector<Target> targets;
  static std::vector<std::string> labels;  // Target keeps a pointer to its label
  labels.reserve(9);
  const struct {
    const char* name;
    void (*run)(benchmark::State&, Description);
  } kActions[] = {
      {"WindowLeavePass", LeavePassBench},
      {"WindowLeaveField", LeaveFieldBench},
      {"WindowTrackbarStep", TrackbarStepBench},
  };
  for (const auto& [action, run] : kActions) {
    for (Description d : {Description::kGlannet, Description::kNearCapacity, Description::kHeld}) {
      const std::string name = std::string(action) + "/" + kDescriptionNames[int(d)];
      benchmark::RegisterBenchmark(name.c_str(), run, d)->Unit(benchmark::kMicrosecond);
      labels.push_back(name + " / 120 Hz frame");
      // A user feels a step that takes a good part of a frame.
      targets.push_back({labels.back().c_str(), name, "", Check::kFrameFractionBelow, 0.25});
    }
  }
  return RunAndReport(argc, argv, targets);
}
