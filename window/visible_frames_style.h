// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace qv {

// Whether `palette` is a dark one: light text on a dark window.
bool IsDarkPalette(const QPalette& palette);

// The colour of frames, tick marks and indicator outlines: Fusion's own (the
// window's colour, darker) on a light palette; on a dark one that would be lost
// in the dark, so there it is the window's colour made lighter.
QColor VisibleOutline(const QPalette& palette);

// The application's style, as it is, with frames that stay visible under a dark
// palette: the text fields' and text boxes' frames and the outlines of check boxes
// and radio buttons are drawn again in VisibleOutline over what the style drew.
class VisibleFramesStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// Puts VisibleFramesStyle over the application's current style, once.
void UseVisibleFrames();

}  // namespace qv
