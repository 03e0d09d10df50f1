#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBlock>

#include "cp1252.h"
#include "line_field.h"
#include "main_form.h"
#include "parameters.h"
#include "scope_exit.h"
#include "text_box.h"
#include "track_bar.h"

namespace qv {
namespace {

// The description is the lines as typed, never split where the box wraps them.
// An empty last line only ends the one before it, so it is no line of the
// description; a description that ends with an empty line needs one more.
std::vector<std::string> DescriptionLines(const TextBox& memo) {
  const std::vector<std::string>& box = memo.lines();
  const size_t count = box.size() - (box.back().empty() ? 1 : 0);
  return std::vector<std::string>(box.begin(), box.begin() + static_cast<long>(count));
}

void SetDescriptionLines(TextBox& memo, std::vector<std::string> lines) {
  if (!lines.empty() && lines.back().empty()) lines.emplace_back();
  memo.setLines(std::move(lines));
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
    if (whole || IsParameterText(member)) state.car.*member = QStringToCp1252(edit->text());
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
    if (before.car.*member != after.car.*member) edit->setText(Cp1252ToQString(after.car.*member));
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
