#pragma once

namespace qv {

// Installs, once, the accessible interfaces the editor gives assistive technology
// in place of Qt's own: the main window is a window (Qt calls a plain widget a
// "filler"), and a trackbar whose value is set through the Value interface is
// moved by the user, so the move runs the trackbar's handler as a drag does.
void InstallAccessibleControls();

}  // namespace qv
