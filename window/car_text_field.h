// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <optional>
#include <string>

#include "car_text_control.h"
#include "storable_input.h"

namespace qv {

using CarTextFieldBase = CarTextControl<QLineEdit, std::string>;

// A text field of the car: a QLineEdit that keeps to what a car file can store.
// Typed keys, pastes, drops and input-method commits keep every Windows-1252
// character and refuse the others, saying which and why. A text set by the
// program beyond kFieldCapacity is held as bytes behind a read-only notice.
class CarTextField : public CarTextFieldBase {
  Q_OBJECT

 public:
  explicit CarTextField(QWidget* parent = nullptr);
  ~CarTextField() override;

  // The field's value shares its line of the car file with other values: a blank
  // is refused too, as a line break is. No loaded value holds one: the reader
  // splits such a line at its blanks.
  void SetSharesLine();

  // The car's text in Windows-1252 bytes. Setting it runs no handler.
  std::string CarText() const;
  void SetCarText(const std::string& bytes);

 signals:
  // An edit was refused in part: `refused` lists each character the code page
  // lacks once (empty when the edit was only cut to the field's capacity).
  void refused(const QString& refused);
  // The control began or ended holding a text too long to edit.
  void holdChanged();

 protected:
  void HoldChanged() override { emit holdChanged(); }
  bool event(QEvent* event) override;

 private:
  class Guard;
  friend class Guard;

  // An edit the guard turned back, to be made again without the refused
  // characters and, where it would overfill the field, cut to fit.
  struct Refusal {
    int from;
    int removed;
    QString kept;
    QString refused;
    bool cut;
  };
  void NoteRefusal(const QString& edited);
  void RedoRefusedEdit();
  void Tell(const QString& refused, bool cut);

  bool Fits(const QString& text) const;

  Lines lines_ = Lines::kOne;
  QString accepted_;  // the text before the edit being checked
  std::optional<Refusal> refusal_;
};

}  // namespace qv
