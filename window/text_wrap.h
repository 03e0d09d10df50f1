#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class QFont;

namespace qv {

// The advance of each Windows-1252 byte in a font drawn without kerning, so a
// row's width is the sum of its bytes' advances and never needs the row shaped.
// A byte is measured the first time a text asks for it: most bytes never appear,
// and a control byte sends the font matcher through every fallback font.
class ByteWidths {
 public:
  using Measure = std::function<double(unsigned char)>;
  explicit ByteWidths(Measure measure) : measure_(std::move(measure)) { known_.fill(-1); }

  double operator[](unsigned char byte) const {
    const double width = known_[byte];
    return width >= 0 ? width : Learn(byte);
  }

 private:
  double Learn(unsigned char byte) const;

  Measure measure_;
  mutable std::array<double, 256> known_;  // -1 until measured
};

ByteWidths FontByteWidths(const QFont& font);

// Where the rows of `line` begin when it wraps at `width`: after the last blank
// that fits, else anywhere. Blanks at a row's end hang over its edge instead of
// starting the next row. The first row begins at 0; an empty line is one row.
std::vector<size_t> WrapRows(std::string_view line, const ByteWidths& widths, double width);

// The width of bytes [from, to) of a line.
double TextWidth(std::string_view line, size_t from, size_t to, const ByteWidths& widths);

}  // namespace qv
