#pragma once

class QScrollBar;

namespace qv {

// Qt's raster engine hands every fill of 96 or more spans to a pool of threads and
// waits for them; a one-pixel line of alpha colour is a span per pixel. On a
// virtual machine waking those threads costs more than the fill, and the tall
// scroll bars' edges and gradients cost a few milliseconds of the start. An
// upright scroll bar given this style is drawn by the application's style as
// before, in bands of 64 rows, so each fill stays on the painting thread. The
// pixels are the same.
void PaintInBands(QScrollBar& bar);

}  // namespace qv
