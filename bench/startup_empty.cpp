// The start-up baseline: an empty Qt window of a given size, shown until its first
// frame is painted. Usage: qv-startup-empty WIDTH HEIGHT

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
    return 1;
  }
  QWidget window;
  window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  qv::bench::ExitAfterFirstPaint(window);
  window.show();
  return QApplication::exec();
}
