#pragma once

#include <QValidator>

namespace qv {

// A typed or pasted character that a .car file cannot hold is refused with a beep
// rather than dropped or replaced later when the car is written.
class Cp1252Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace qv
