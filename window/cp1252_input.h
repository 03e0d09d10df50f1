#pragma once

#include <QPlainTextEdit>
#include <QValidator>

namespace qv {

// A typed or pasted character that a .car file cannot hold is refused with a beep
// rather than dropped or replaced later when the car is written.
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// The same refusal for multi-line boxes, which take no validator: typed keys,
// input-method commits, pastes and drops.
class Cp1252PlainTextEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace qv
