// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up baseline: an empty Qt window of a given size, shown until its first
// frame is painted. With "label", the window holds one line of text, which brings up
// the font system that any window with text needs and an empty one never touches.
// Usage: qv-startup-empty WIDTH HEIGHT [label]

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT [label]\n", argv[0]);
    return 1;
  }
  QWidget window;
  window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  if (argc == 4) new QLabel(QStringLiteral("Quorvex Car Editor"), &window);
  qv::bench::ExitAfterFirstPaint(window);
  window.show();
  return QApplication::exec();
}
