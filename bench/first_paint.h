// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace qv::bench {

// Ends the process as soon as `window` has painted its first frame: the first paint
// event of the window queues the exit, which runs once that whole paint pass (the
// children included) is done. The window's size is printed first ("size W H"), so a
// baseline can be shown at the same size. Tearing the window down is not part of a
// start, so the process ends without it. Gives up with status 3 after 30 s.
void ExitAfterFirstPaint(QWidget& window);

}  // namespace qv::bench
