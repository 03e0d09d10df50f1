// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "program_icon.h"
#include "visible_frames_style.h"

namespace qv {

// The icon is set for every window the application makes, and the desktop file name lets the
// platform match its windows to that desktop entry.
void SetUpApplication() {
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ProgramIconImage())));
  QApplication::setDesktopFileName(QStringLiteral("quorvex-car-editor"));
  UseVisibleFrames();
}

}  // namespace qv
