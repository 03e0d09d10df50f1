// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace qv {

class TrackBar;

// A parameter's trackbar as assistive technology finds it: a slider whose value is
// the parameter's value, the number its field holds (270, 0,7), not the position of
// the thumb (27, 14). While the field holds no number the value is that of the
// thumb's position. A value set through the Value interface moves the thumb to the
// nearest position as the user moves it, so its handler runs as for a drag.
//
// The trackbar is found to be parameter p's by its name, TrackBar_p, and its field
// is its sibling Edit_p.
class AccessibleTrackBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleTrackBar(TrackBar* bar);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text type) const override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  TrackBar* bar() const;
};

}  // namespace qv
