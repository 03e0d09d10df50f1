// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's own start, exactly as the program makes it, shown until its first
// frame is painted.

#include <QWidget>

#include "first_paint.h"
#include "run_editor.h"

int main(int argc, char* argv[]) {
  return qv::RunEditor(argc, argv, std::nullopt,
                       [](QWidget& window) { qv::bench::ExitAfterFirstPaint(window); });
}
