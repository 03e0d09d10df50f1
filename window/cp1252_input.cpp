#include "cp1252_input.h"

#include <QApplication>

#include "cp1252.h"

namespace qv {

QValidator::State Cp1252Validator::validate(QString& input, int&) const {
  if (IsCp1252Text(input)) return Acceptable;
  QApplication::beep();
  return Invalid;
}

}  // namespace qv
