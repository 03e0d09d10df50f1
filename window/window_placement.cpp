// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qv {

QSize OuterSize(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  return window.size().grownBy(frame);
}

QPoint MainWindowPosition(const QRect& desktop, const QPoint& origin, const QSize& outer) {
  // Half the free room on each axis; a window wider than the desktop gets 0 and starts at origin.
  // Desktop 1920 wide, window 800: x = origin + 560.
  return origin + QPoint(std::max(0, (desktop.width() - outer.width()) / 2),
                         std::max(0, (desktop.height() - outer.height()) / 2));
}

QPoint DialogPosition(const QRect& screen, const QSize& outer) {
  // Screen 1080 high, window 480: 600 free, so 200 above and 400 below.
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                   std::max(0, (screen.height() - outer.height()) / 3));
}

}  // namespace qv
