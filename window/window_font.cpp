// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_font.h"

#include <QFontMetrics>
#include <QStringList>

namespace qv {
namespace {

// The captions with the least room to spare in the fixed layout, and that room
// in pixels: a label before its field, a check box caption after its box, a
// column heading before the next one.
struct CaptionRoom {
  const char* caption;
  int room;
};
constexpr CaptionRoom kTightestCaptions[] = {
    {"Slidedeceleration", 86},
    {"when accelerating", 93},
    {"when nothing...", 77},
    {"Width", 31},
};

bool CaptionsFit(const QFont& font) {
  const QFontMetrics metrics(font);
  for (const CaptionRoom& c : kTightestCaptions) {
    if (metrics.horizontalAdvance(QString::fromLatin1(c.caption)) > c.room) return false;
  }
  return true;
}

QFont Stretched(QFont font, int stretch) {
  if (stretch < 100) font.setStretch(stretch);
  return font;
}

// The widest stretch from 100 down to 70 at which the captions fit, else 70.
int FittingStretch(const QFont& font) {
  constexpr int kNarrowest = 70;
  for (int stretch = 100; stretch > kNarrowest; --stretch) {
    if (CaptionsFit(Stretched(font, stretch))) return stretch;
  }
  return kNarrowest;
}

}  // namespace

QFont WindowFont() {
  // Narrow Helvetica-like families first; DejaVu Sans is what every desktop has.
  QFont font;
  font.setFamilies(QStringList{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                               "Nimbus Sans", "FreeSans", "DejaVu Sans Condensed", "DejaVu Sans"});
  font.setPixelSize(11);
  return Stretched(font, FittingStretch(font));
}

}  // namespace qv
