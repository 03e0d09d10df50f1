// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

#include "car_text_control.h"
#include "packed_text_lines.h"

namespace qv {

using CarTextBoxBase = CarTextControl<QPlainTextEdit, TextLines>;

// The description box: a QPlainTextEdit that keeps to what a car file can store,
// as CarTextField does. Its lines are the lines as typed (the text blocks), never
// split where the box wraps them. Lines set by the program beyond
// kDescriptionCapacity are held as bytes.
//
// Keys, input methods, pastes and drops are filtered before they reach the text;
// whatever else changes it (assistive technology inserting or replacing text, a
// line separator from Shift+Enter) is checked once the change is made: a line
// separator becomes a line break, and the characters the code page lacks are
// taken out again and refused as the others are.
class CarTextBox : public CarTextBoxBase {
  Q_OBJECT

 public:
  explicit CarTextBox(QWidget* parent = nullptr);

  // Windows-1252 bytes, one string per line; an empty box is one empty line.
  TextLines Lines() const;
  void SetLines(TextLines lines);

 signals:
  void refused(const QString& refused);
  // The control began or ended holding a text too long to edit.
  void holdChanged();

 protected:
  void HoldChanged() override { emit holdChanged(); }
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void Refused(const QString& characters);
  void NoteChange(int position, int added);
  void CheckChange();

  int checkFrom_ = -1, checkTo_ = -1;  // what changed since the last check
  bool checking_ = false;
};

}  // namespace qv
