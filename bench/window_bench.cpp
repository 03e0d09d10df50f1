// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of one user action on a parameter, what the user waits for
// in one frame: the leave pass after a load (read the controls, run the pass,
// write back what changed), leaving one field, and one step of a trackbar drag.
// Each runs with Glannet's description, with one just inside the description
// box's capacity and with a held one of 10 MB, which the controls keep as bytes.
// Beside them, one paint of the whole window with Fusion as it is and with the frames
// drawn again for a dark palette, light and dark: what the outlines cost.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleFactory>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "car_editor_window.h"
#include "car_text_box.h"
#include "dialogs.h"
#include "packed_text_lines.h"
#include "target_report.h"
#include "visible_frames_style.h"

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
  for (auto _ : state) window.form.applyField(Parameter::kViscosity);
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
    window.form.applyTrackBar(Parameter::kAcceleration);
    if (position + direction < 0 || position + direction > bar->maximum()) direction = -direction;
    position += direction;
  }
}

QPalette DarkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53), base(35, 35, 35);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, Qt::white);
  return dark;
}

// The whole window painted once into a picture, as a full repaint draws it.
void PaintBench(benchmark::State& state, bool visibleFrames, bool dark) {
  QApplication::setStyle(visibleFrames ? new VisibleFramesStyle(QStringLiteral("Fusion"))
                                       : QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
  Window window(Description::kGlannet);
  window.form.resize(window.form.sizeHint());
  for (auto _ : state) benchmark::DoNotOptimize(window.form.grab());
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
  static const char* const kPaints[][2] = {{"WindowPaint/Fusion/light", "WindowPaint/frames/light"},
                                           {"WindowPaint/Fusion/dark", "WindowPaint/frames/dark"}};
  for (const bool dark : {false, true}) {
    for (const bool frames : {false, true}) {
      benchmark::RegisterBenchmark(kPaints[dark][frames], PaintBench, frames, dark)
          ->Unit(benchmark::kMicrosecond);
    }
    // The outlines are a few lines and an ellipse per control on top of Fusion's own.
    targets.push_back({dark ? "frames drawn again, dark palette / Fusion"
                            : "frames drawn again, light palette / Fusion",
                       kPaints[dark][1], kPaints[dark][0], Check::kTimeRatioAtMost, 1.15});
  }
  return RunAndReport(argc, argv, targets);
}
