#include "cp1252_input.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "cp1252.h"

namespace qv {

QValidator::State Cp1252Validator::validate(QString& input, int&) const {
  if (IsCp1252Text(input)) return Acceptable;
  QApplication::beep();
  return Invalid;
}

void Cp1252PlainTextEdit::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly() && !IsCp1252Text(event->text())) {
    QApplication::beep();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void Cp1252PlainTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!isReadOnly() && !IsCp1252Text(event->commitString())) {
    QApplication::beep();
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void Cp1252PlainTextEdit::insertFromMimeData(const QMimeData* source) {
  if (source->hasText() && !IsCp1252Text(source->text())) {
    QApplication::beep();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace qv
