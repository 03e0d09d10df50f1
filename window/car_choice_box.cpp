// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_choice_box.h"

#include <QEvent>

#include "visible_frames_style.h"

namespace qv {

// The sheet is made at construction and again on each font or palette change, since its colour and
// top margin come from them.
CarChoiceBox::CarChoiceBox(QWidget* parent) : QGroupBox(parent) { frameThroughTitle(); }

void CarChoiceBox::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // The base handler runs first, so the sheet is built from the new font or palette.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
    frameThroughTitle();
  }
}

void CarChoiceBox::frameThroughTitle() {
  // The margin is half the font's height, so the frame's top line runs through the title's middle:
  // a height of 16 gives margin-top 8px.
  const QString frame = VisibleOutline(palette()).name();
  const QString sheet = QStringLiteral(
                            "QGroupBox { border: 1px solid %1; border-radius: 2px;"
                            " margin-top: %2px; }"
                            "QGroupBox::title { subcontrol-origin: margin;"
                            " subcontrol-position: top left; left: 6px; padding: 0 2px; }")
                            .arg(frame)
                            .arg(fontMetrics().height() / 2);
  // Setting a sheet repolishes the box, which may report a change again.
  if (sheet != styleSheet()) setStyleSheet(sheet);
}

}  // namespace qv
