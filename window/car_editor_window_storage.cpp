// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "accessible_top_speed.h"
#include "car_editor_window.h"
#include "car_format.h"
#include "car_text_box.h"
#include "car_text_field.h"
#include "track_bar.h"
#include "ui_car_editor_window.h"
#include "windows_1252_qstring.h"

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

}  // namespace

EditorState CarEditorWindow::readState() const {
  EditorState state;
  for (const auto& [member, edit] : textEdits_) state.car.*member = edit->CarText();
  state.car.Description = readDescription();
  for (const auto& [flag, box] : antislide_) state.car.*flag = box->isChecked();
  readTrackBars(state);
  return state;
}

TextLines CarEditorWindow::readDescription() const {
  return DescriptionLines(*ui_->Memo_Description);
}

EditorState CarEditorWindow::readParameterState() const {
  EditorState state;
  for (Parameter p : kAllParameters) {
    state.car.*FieldOf(p).member = parameterEdits_[static_cast<int>(p)]->CarText();
  }
  readTrackBars(state);
  return state;
}

void CarEditorWindow::readTrackBars(EditorState& state) const {
  for (int i = 0; i < kParameterCount; ++i) state.positions[i] = trackBars_[i]->value();
  state.topSpeed = QStringToCp1252(ui_->Label_TopSpeed->text());
}

// Only what changed is written, so a field being edited keeps its cursor. No
// handler listens to these setters: writing back never runs one.
// `after` is spent: a long description moves into the box rather than being copied.
void CarEditorWindow::writeChanges(const EditorState& before, EditorState& after) {
  for (const auto& [member, edit] : textEdits_) {
    if (before.car.*member != after.car.*member) edit->SetCarText(after.car.*member);
  }
  if (before.car.Description != after.car.Description) {
    SetDescriptionLines(*ui_->Memo_Description, std::move(after.car.Description));
  }
  for (const auto& [flag, box] : antislide_) {
    if (before.car.*flag != after.car.*flag) box->setChecked(after.car.*flag);
  }
  for (int i = 0; i < kParameterCount; ++i) {
    if (before.positions[i] == after.positions[i]) continue;
    const QSignalBlocker quiet(trackBars_[i]);
    trackBars_[i]->setValue(after.positions[i]);
  }
  if (before.topSpeed != after.topSpeed) {
    ui_->Label_TopSpeed->setText(Cp1252ToQString(after.topSpeed));
    ui_->Label_TopSpeed->adjustSize();
    AnnounceTopSpeed(*ui_->Label_TopSpeed);
  }
}

void CarEditorWindow::runOnControls(EditorState state,
                                    const std::function<void(EditorState&)>& operation) {
  const EditorState before = state;
  try {
    operation(state);
  } catch (...) {
    writeChanges(before, state);
    throw;
  }
  writeChanges(before, state);
}

}  // namespace qv
