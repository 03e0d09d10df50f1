#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "car_text_box.h"
#include "car_text_field.h"
#include "cp1252.h"
#include "main_form.h"
#include "parameters.h"
#include "scope_exit.h"
#include "track_bar.h"

namespace qv {
namespace {

// The description is the lines as typed, never split where the box wraps them.
// An empty last line only ends the one before it, so it is no line of the
// description; a description that ends with an empty line needs one more.
TextLines DescriptionLines(const CarTextBox& memo) {
  TextLines lines = memo.Lines();
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void SetDescriptionLines(CarTextBox& memo, TextLines lines) {
  if (!lines.empty() && lines.back().empty()) lines.push_back({});
  memo.SetLines(std::move(lines));
}

bool IsParameterText(std::string CarDefinition::*member) {
  for (const ParameterInfo& info : kParameters) {
    if (info.field == member) return true;
  }
  return false;
}

}  // namespace

TForm1::State TForm1::ReadState(Reach reach) const {
  const bool whole = reach == Reach::WholeCar;
  State state;
  for (const auto& [member, edit] : textEdits_) {
    if (whole || IsParameterText(member)) state.car.*member = edit->CarText();
  }
  if (whole) state.car.Description = DescriptionLines(*memoDescription_);
  state.car.antislide_1 = antislide_[0]->isChecked();
  state.car.antislide_2 = antislide_[1]->isChecked();
  state.car.antislide_3 = antislide_[2]->isChecked();
  for (int i = 0; i < kParameterCount; ++i) state.positions[i] = trackBars_[i]->value();
  state.topSpeed = QStringToCp1252(labelTopSpeed_->text());
  return state;
}

// Only what changed is written, so a field being edited keeps its cursor. No
// handler listens to these setters: writing back never runs one.
// `after` is spent: a long description moves into the box rather than being copied.
void TForm1::WriteChanges(const State& before, State& after) {
  for (const auto& [member, edit] : textEdits_) {
    if (before.car.*member != after.car.*member) edit->SetCarText(after.car.*member);
  }
  if (before.car.Description != after.car.Description) {
    SetDescriptionLines(*memoDescription_, std::move(after.car.Description));
  }
  const bool flags[3] = {after.car.antislide_1, after.car.antislide_2, after.car.antislide_3};
  for (int i = 0; i < 3; ++i) antislide_[i]->setChecked(flags[i]);
  for (int i = 0; i < kParameterCount; ++i) {
    if (before.positions[i] == after.positions[i]) continue;
    const QSignalBlocker quiet(trackBars_[i]);
    trackBars_[i]->setValue(after.positions[i]);
  }
  if (before.topSpeed != after.topSpeed) {
    labelTopSpeed_->setText(Cp1252ToQString(after.topSpeed));
    labelTopSpeed_->adjustSize();
  }
}

void TForm1::Change(const std::function<void(State&)>& operation, Reach reach) {
  const State before = ReadState(reach);
  State after = before;
  const ScopeExit writeBack([&] { WriteChanges(before, after); });
  operation(after);
}

}  // namespace qv
