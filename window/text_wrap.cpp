#include "text_wrap.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>

#include "cp1252.h"

namespace qv {

double ByteWidths::Learn(unsigned char byte) const {
  return known_[byte] = std::max(0.0, measure_(byte));
}

ByteWidths FontByteWidths(const QFont& font) {
  QFont plain = font;
  plain.setKerning(false);
  // Each byte is measured as a text of its own, so a tab or a soft hyphen gets the
  // width the painter gives it.
  return ByteWidths([metrics = QFontMetricsF(plain)](unsigned char byte) {
    const char c = static_cast<char>(byte);
    return metrics.horizontalAdvance(Cp1252ToQString(std::string_view(&c, 1)));
  });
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
