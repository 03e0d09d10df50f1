#include "text_wrap.h"

#include <QFont>
#include <QFontMetricsF>

#include "cp1252.h"

namespace qv {

ByteWidths MeasureByteWidths(const QFont& font) {
  QFont plain = font;
  plain.setKerning(false);
  const QFontMetricsF metrics(plain);
  ByteWidths widths{};
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    widths[b] = metrics.horizontalAdvance(Cp1252ToQString(std::string_view(&byte, 1)));
  }
  return widths;
}

std::vector<size_t> WrapRows(std::string_view line, const ByteWidths& widths, double width) {
  std::vector<size_t> rows{0};
  size_t start = 0;
  const size_t n = line.size();
  while (start < n) {
    double x = 0;
    size_t i = start;
    size_t afterBlank = 0;  // 0: no blank in this row yet
    while (i < n) {
      const auto byte = static_cast<unsigned char>(line[i]);
      const double w = widths[byte];
      if (x + w > width && i > start) {
        if (byte == ' ') {
          while (i < n && line[i] == ' ') ++i;
        } else if (afterBlank > start) {
          i = afterBlank;
        }
        break;
      }
      x += w;
      ++i;
      if (byte == ' ') afterBlank = i;
    }
    if (i >= n) break;
    rows.push_back(i);
    start = i;
  }
  return rows;
}

double TextWidth(std::string_view line, size_t from, size_t to, const ByteWidths& widths) {
  double x = 0;
  for (size_t i = from; i < to && i < line.size(); ++i) {
    x += widths[static_cast<unsigned char>(line[i])];
  }
  return x;
}

}  // namespace qv
