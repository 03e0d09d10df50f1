// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_1252.h"

#include <array>
#include <cstdint>

namespace qv {
namespace {

// 0x80..0x9F: the only bytes where Windows-1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Any byte outside 0x80..0x9F is its own code point. For example 0xE9 gives U+00E9.
constexpr char32_t CodePoint(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b;
}

// The UTF-8 bytes of each byte's character; the code page reaches no further than
// three bytes.
struct Utf8Bytes {
  char bytes[3];
  // Only the first `size` bytes of `bytes` are meaningful; the rest stay zero.
  unsigned char size;
};

constexpr Utf8Bytes Utf8Of(char32_t c) {
  if (c < 0x80) return {{static_cast<char>(c)}, 1};
  if (c < 0x800) {
    // Two-byte form, 110xxxxx 10xxxxxx. For U+00E9: 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) =
    // 0xA9.
    return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
  }
  return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
           static_cast<char>(0x80 | (c & 0x3F))},
          3};
}

constexpr std::array<Utf8Bytes, 256> MakeUtf8Table() {
  std::array<Utf8Bytes, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = Utf8Of(CodePoint(static_cast<unsigned char>(b)));
  return table;
}
// The table is built at compile time, so AppendCp1252AsUtf8 needs one lookup per non-ASCII byte
// and no encoding work.
constexpr std::array<Utf8Bytes, 256> kUtf8 = MakeUtf8Table();

// Decodes one character from the front of `text`, or returns false for a malformed,
// overlong or surrogate sequence.
bool TakeUtf8(std::string_view& text, char32_t& c) {
  // This reads text[0] unchecked, so `text` must not be empty; Utf8ToCp1252 calls it only inside
  // its non-empty loop.
  const auto lead = static_cast<unsigned char>(text[0]);
  int length;
  char32_t smallest;
  if (lead < 0x80) {
    c = lead;
    text.remove_prefix(1);
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    // `smallest` is the lowest code point that needs this length. A shorter value means an
    // overlong form: C0 80 decodes to 0, below 0x80, and is refused.
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return false;
  }
  // A sequence cut short by the end of `text` is refused instead of read past the end.
  if (text.size() < static_cast<size_t>(length)) return false;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    // Each continuation byte must be 10xxxxxx. Each one shifts six more bits into `c`.
    if ((next & 0xC0) != 0x80) return false;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  text.remove_prefix(length);
  return true;
}

}  // namespace

char32_t Cp1252CodePoint(unsigned char byte) { return CodePoint(byte); }

int Cp1252Byte(char32_t c) {
  // ASCII and 0xA0..0xFF map to the byte of the same number. Code points 0x80..0x9F are not taken
  // as their own byte; like all others, they map only if the table below holds them.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    // A linear search over 32 entries, where the position i gives byte 0x80 + i.
    if (kHighControls[i] == c) return 0x80 + i;
  }
  return -1;
}

void AppendCp1252AsUtf8(std::string& out, std::string_view bytes) {
  // Runs of ASCII, most of any car's text, go over whole.
  while (!bytes.empty()) {
    size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    out.append(bytes.data(), ascii);
    // This return is taken when the input ends in an ASCII run, or is empty after the last
    // non-ASCII byte.
    if (ascii == bytes.size()) return;
    const Utf8Bytes& utf8 = kUtf8[static_cast<unsigned char>(bytes[ascii])];
    out.append(utf8.bytes, utf8.size);
    bytes.remove_prefix(ascii + 1);
  }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Each byte yields one to three output bytes, so the input size is a lower bound on the result.
  out.reserve(bytes.size());
  AppendCp1252AsUtf8(out, bytes);
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    char32_t c;
    // The first undecodable or unmappable character discards all output so far. Empty `text` gives
    // an empty string, not nullopt.
    if (!TakeUtf8(text, c)) return std::nullopt;
    const int b = Cp1252Byte(c);
    if (b < 0) return std::nullopt;
    bytes += static_cast<char>(b);
  }
  return bytes;
}

}  // namespace qv
