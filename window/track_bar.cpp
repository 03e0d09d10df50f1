// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QWheelEvent>

#include "accessible_controls.h"
#include "visible_frames_style.h"

namespace qv {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  InstallAccessibleControls();
}

void TrackBar::MoveByUser(int position) {
  position = qBound(minimum(), position, maximum());
  // With tracking on, a new position is reported as SliderMove before the value
  // follows; an unchanged one is reported the same way.
  if (position != sliderPosition()) {
    setSliderPosition(position);
  } else {
    triggerAction(SliderMove);
  }
}

void TrackBar::CancelPress() {
  cancelled_ = true;
  setRepeatAction(SliderNoAction);
  if (isSliderDown()) {
    const QSignalBlocker quiet(this);
    setSliderDown(false);
  }
}

void TrackBar::keyPressEvent(QKeyEvent* event) {
  // QSlider moves up the scale on Up and Page Up; Left and Right it gets right.
  static constexpr struct {
    int key;
    SliderAction action;
  } kVerticalKeys[] = {
      {Qt::Key_Up, SliderSingleStepSub},
      {Qt::Key_Down, SliderSingleStepAdd},
      {Qt::Key_PageUp, SliderPageStepSub},
      {Qt::Key_PageDown, SliderPageStepAdd},
  };
  for (const auto& [key, action] : kVerticalKeys) {
    if (event->key() == key) {
      triggerAction(action);
      event->accept();
      return;
    }
  }
  QSlider::keyPressEvent(event);
}

void TrackBar::mousePressEvent(QMouseEvent* event) {
  // The style only pages for a press on the channel, a strip a few pixels high;
  // move the press onto it, keeping its place along the scale.
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect channel =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  QMouseEvent onChannel(event->type(), QPointF(event->position().x(), channel.center().y()),
                        event->scenePosition(), event->globalPosition(), event->button(),
                        event->buttons(), event->modifiers(), event->pointingDevice());
  cancelled_ = false;
  QSlider::mousePressEvent(&onChannel);
  event->setAccepted(onChannel.isAccepted());
  // QSlider arms its auto-repeat after the first step has been reported; a
  // press cancelled during that report must not start repeating afterwards.
  if (cancelled_) CancelPress();
}

void TrackBar::wheelEvent(QWheelEvent* event) {
  // QSlider takes the wheel without the focus and passes it on to the view only
  // at the ends of its scale. Here a trackbar without the focus passes it on at
  // once; one with the focus keeps it, also at its ends, so that the view does
  // not move away from under the pointer while the user turns the wheel.
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QSlider::wheelEvent(event);
  event->accept();
}

}  // namespace qv

namespace qv {

// The ticks are drawn here, not by the style: Fusion (Qt 6.4) draws them with the
// colour the channel left behind, which for the first trackbar drawn is the focus
// colour, and in a colour lost on a dark palette. These stand where Fusion puts
// them, one below the channel for every step, in the frames' colour.
void TrackBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  painter.drawComplexControl(QStyle::CC_Slider, option);
  if (tickPosition() == NoTicks || maximum() <= minimum()) return;
  const int thumb = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
  const int tickSize = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
  const int bottom = rect().bottom();
  QVector<QLine> lines;
  for (int v = minimum(); v <= maximum(); v += qMax(tickInterval(), 1)) {
    const int x =
        QStyle::sliderPositionFromValue(minimum(), maximum(), v, width() - thumb) + thumb / 2;
    const int inset = (v == minimum() || v == maximum()) ? 1 : 2;
    lines += QLine(x, bottom - inset, x, bottom - tickSize);
  }
  painter.setPen(VisibleOutline(palette()));
  painter.drawLines(lines);
}

}  // namespace qv
