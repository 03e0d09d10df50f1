// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

namespace qv {

// The box of the car choice. Its items stand where the form puts them, from 14 px
// below the box's outer edge. The style's own group box frame begins below the
// whole title line and would run through the first item; this box draws its frame
// through the middle of the title instead, as the form's desktop does, so every
// item sits inside it. The frame's top follows the title's height in the box's
// font.
class CarChoiceBox : public QGroupBox {
 public:
  explicit CarChoiceBox(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void frameThroughTitle();
};

}  // namespace qv
