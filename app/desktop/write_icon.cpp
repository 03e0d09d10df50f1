// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: writes the program icon at one size as a PNG file for installation.
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "program_icon.h"

namespace {

// Sharp pixels at every size: no smoothing, so each pixel keeps a colour of the
// drawn icon. Halving takes the odd rows and columns (every other pixel): the
// icon's single grey corner pixels then go on both sides alike, where the even
// ones would keep them on the right only.
QImage IconAtSize(int size) {
  const QImage icon = qv::ProgramIconImage();
  if (size * 2 != icon.width()) {
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  QImage half(size, size, icon.format());
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) half.setPixel(x, y, icon.pixel(2 * x + 1, 2 * y + 1));
  }
  return half;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "usage: %s <size in pixels> <icon.png>\n", argv[0]);
    return 2;
  }
  if (!IconAtSize(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
