// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_icon.h"

#include <QColor>

namespace qv {
namespace {

// Rectangles with inclusive corners, painted in this order; later ones win.
struct IconRect {
  int x1, y1, x2, y2;
  QRgb colour;
};

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kDarkRed = 0xFF800000;
constexpr QRgb kCyan = 0xFF00FFFF;

constexpr IconRect kIconRects[] = {
    {6, 4, 11, 11, kBlack},    {20, 4, 25, 11, kBlack},   // front tyres
    {6, 20, 11, 27, kBlack},   {20, 20, 25, 27, kBlack},  // rear tyres
    {11, 4, 11, 4, kGrey},     {20, 4, 20, 4, kGrey},     // inner top corners
    {11, 20, 11, 20, kGrey},   {20, 20, 20, 20, kGrey},   //
    {12, 6, 19, 25, kDarkRed},                            // body
    {14, 18, 17, 19, kCyan},                              // window
};

}  // namespace

QImage ProgramIconImage() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (const IconRect& r : kIconRects) {
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) image.setPixel(x, y, r.colour);
    }
  }
  return image;
}

}  // namespace qv
