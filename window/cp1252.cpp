/*
 * Converts between Windows-1252 bytes and QString one 16-bit unit at a time: a 256-entry table
 * built at compile time turns each byte into a character, and ByteOf turns a character back by
 * range checks plus a search of the 32 entries for 0x80..0x9F. Decoding accepts every byte;
 * encoding throws std::range_error at the first unit without a byte, so callers test with
 * IsCp1252Text first.
 */
#include "cp1252.h"

#include <array>
#include <stdexcept>

namespace qv {
namespace {

// 0x80..0x9F: the only bytes where Windows-1252 differs from Latin-1. The
// unassigned ones keep their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr std::array<char16_t, 256> MakeByteToUnicode() {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    // Every byte outside 0x80..0x9F keeps its own number, so 0xE9 becomes U+00E9.
    table[b] = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : static_cast<char16_t>(b);
  }
  return table;
}
constexpr std::array<char16_t, 256> kByteToUnicode = MakeByteToUnicode();

// The byte for `c`, or -1 when the code page has none.
int ByteOf(QChar c) {
  const char16_t u = c.unicode();
  // A unit in 0x80..0x9F is its byte only if the table keeps it there, so it goes to the search
  // instead.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == u) return 0x80 + i;
  }
  return -1;
}

}  // namespace

QString Cp1252ToQString(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // Iterating as unsigned char keeps bytes above 0x7F at indexes 128..255 instead of negative
  // ones.
  for (unsigned char b : bytes) text.append(QChar(kByteToUnicode[b]));
  return text;
}

std::string QStringToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    const int b = ByteOf(c);
    // A surrogate half fails here too, and the bytes built so far are dropped with the exception.
    if (b < 0) throw std::range_error("character outside Windows-1252");
    bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

bool IsCp1252(QChar c) { return ByteOf(c) >= 0; }

bool IsCp1252Text(const QString& text) {
  for (QChar c : text) {
    if (!IsCp1252(c)) return false;
  }
  return true;
}

}  // namespace qv
