// SPDX-License-Identifier: GPL-3.0-or-later
// Checks installed icon PNGs against the drawn 32 x 32 program icon: every pixel
// must carry one of its colours (no smoothing blends two), and at whole multiples
// of 32 each drawn pixel must be a solid block. Prints each fault, exits 1 on any.
#include <QImage>
#include <QSet>
#include <cstdio>

#include "program_icon.h"

namespace {

int CheckIcon(const char* path, const QImage& drawn, const QSet<QRgb>& colours) {
  const QImage icon = QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull() || icon.width() != icon.height()) {
    std::printf("%s: unreadable or not square\n", path);
    return 1;
  }
  const int size = icon.width();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const QRgb pixel = icon.pixel(x, y);
      if (!colours.contains(pixel)) {
        std::printf("%s: pixel %d,%d has colour %08x, not one of the icon's\n", path, x, y, pixel);
        return 1;
      }
      if (size % drawn.width() == 0) {
        const int scale = size / drawn.width();
        if (pixel != drawn.pixel(x / scale, y / scale)) {
          std::printf("%s: pixel %d,%d is not that of drawn pixel %d,%d\n", path, x, y, x / scale,
                      y / scale);
          return 1;
        }
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QImage drawn = qv::ProgramIconImage().convertToFormat(QImage::Format_ARGB32);
  QSet<QRgb> colours;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) colours.insert(drawn.pixel(x, y));
  }
  int faults = 0;
  for (int i = 1; i < argc; ++i) faults += CheckIcon(argv[i], drawn, colours);
  return argc > 1 && faults == 0 ? 0 : 1;
}
