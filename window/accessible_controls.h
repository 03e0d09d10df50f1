// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qv {

// Installs, once, the accessible interfaces the editor gives assistive technology
// in place of Qt's own: the main window is a window (Qt calls a plain widget a
// "filler"), and a trackbar speaks its parameter's value and is moved through
// the Value interface as the user moves it (accessible_track_bar.h).
void InstallAccessibleControls();

}  // namespace qv
