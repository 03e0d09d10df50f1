#include "window_font.h"

#include <QFontDatabase>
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
  for (int stretch = 100; stretch > 70 && !CaptionsFit(font); --stretch)
    font.setStretch(stretch - 1);
  return font;
}

}  // namespace qv
