#include "window_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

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

// How far the tightest caption must shrink to fit its room: 1 when all fit.
double FittingShare(const QFont& font) {
  const QFontMetrics metrics(font);
  double share = 1;
  for (const CaptionRoom& c : kTightestCaptions) {
    const int width = metrics.horizontalAdvance(QString::fromLatin1(c.caption));
    if (width > c.room) share = std::min(share, double(c.room) / width);
  }
  return share;
}

bool CaptionsFit(const QFont& font) { return FittingShare(font) == 1; }

QFont Stretched(QFont font, int stretch) {
  if (stretch < 100) font.setStretch(stretch);
  return font;
}

// The widest stretch from 100 down to 70 at which the captions fit, else 70.
// Every stretch tried loads a font engine and the captions' glyphs, so the
// search starts where the natural widths say the captions fit (widths shrink in
// about the same proportion as the stretch) and moves from there a step at a
// time, instead of stepping down from 100.
int FittingStretch(const QFont& font) {
  constexpr int kNarrowest = 70;
  const double share = FittingShare(font);
  if (share == 1) return 100;
  int stretch = std::clamp(static_cast<int>(100 * share), kNarrowest, 99);
  if (CaptionsFit(Stretched(font, stretch))) {
    while (stretch < 99 && CaptionsFit(Stretched(font, stretch + 1))) ++stretch;
  } else {
    while (stretch > kNarrowest) {
      --stretch;
      if (CaptionsFit(Stretched(font, stretch))) break;
    }
  }
  return stretch;
}

}  // namespace

QFont WindowFont() {
  // Narrow Helvetica-like families first; DejaVu Sans is what every desktop has.
  static const char* const kPreferred[] = {
      "MS Sans Serif", "Microsoft Sans Serif",  "Liberation Sans", "Arimo", "Nimbus Sans",
      "FreeSans",      "DejaVu Sans Condensed", "DejaVu Sans"};
  // Only the first installed one is handed to the font: asking for missing families
  // makes the font matcher search a fallback for each, which cost a tenth of the
  // start-up. The database is loaded by the first text anyway.
  QStringList installed = QFontDatabase::families();
  // A family that several foundries provide is listed as "Nimbus Sans [urw]".
  for (QString& name : installed) name = name.section(QLatin1String(" ["), 0, 0);
  QFont font;
  for (const char* family : kPreferred) {
    if (installed.contains(QLatin1String(family))) {
      font.setFamily(QString::fromLatin1(family));
      break;
    }
  }
  font.setPixelSize(11);
  return Stretched(font, FittingStretch(font));
}

}  // namespace qv
