// SPDX-License-Identifier: GPL-3.0-or-later
#include "visible_frames_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace qv {

// Dark means the window is less light than its text; equal lightness counts as light, so such a
// palette gets no outlines redrawn.
bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

QColor VisibleOutline(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  // On a dark palette a window of HSV value 50 gives an outline of about 110 (times 2.2); on a
  // light one a value of 240 gives about 171 (divided by 1.4).
  return IsDarkPalette(palette) ? window.lighter(220) : window.darker(140);
}

void VisibleFramesStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
  // The base style draws first, so the outline added below lies over its frame; light palettes
  // stop here and keep the style's own frame.
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (!IsDarkPalette(option->palette)) return;
  // The half-pixel inset centres the one-pixel antialiased pen on the edge pixels, keeping the
  // stroke inside option->rect.
  const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(VisibleOutline(option->palette));
  painter->setBrush(Qt::NoBrush);
  switch (element) {
    case PE_FrameLineEdit:
    case PE_Frame:
    case PE_IndicatorCheckBox:
      painter->drawRect(box);
      break;
    case PE_IndicatorRadioButton:
      // The ellipse shrinks a further half pixel so its antialiased curve stays inside the box.
      painter->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    default:
      break;
  }
  painter->restore();
}

void UseVisibleFrames() {
  // Already installed: a second proxy over the first would only draw each outline twice.
  if (dynamic_cast<VisibleFramesStyle*>(QApplication::style())) return;
  // The proxy builds a fresh style from the current style's name, and QApplication takes ownership
  // of it.
  QApplication::setStyle(new VisibleFramesStyle(QApplication::style()->name()));
}

}  // namespace qv
