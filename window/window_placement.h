// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv {

// A window's size with the frame the window system puts around it, as far as
// the window system has told it; before that, the bare size.
QSize OuterSize(const QWidget& window);

// Where the main window's frame goes: centred on the desktop (the area spanning
// all monitors), counted from the primary monitor's corner, never above or left
// of that corner.
QPoint MainWindowPosition(const QRect& desktop, const QPoint& origin, const QSize& outer);

// Where a dialog's frame goes: centred across `screen`, with one third of the free
// height above it, and never beyond the screen's top left corner.
QPoint DialogPosition(const QRect& screen, const QSize& outer);

}  // namespace qv
