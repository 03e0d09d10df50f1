/*
 * Measures the UTF-8 character that a text begins with from its lead byte, checks each
 * continuation byte, and rejects overlong, surrogate and out-of-range code points.
 */
#include "utf8_sequence.h"

namespace qv::cli {

size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length;
  char32_t c;
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, c = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, c = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, c = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3f);
  }
  // No overlong forms, no surrogates, nothing beyond Unicode.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  // F4 90 80 80 decodes to 0x110000, past U+10FFFF, and ED A0 80 decodes to a surrogate: both give
  // 0.
  if (c < least[length] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) return 0;
  return length;
}

}  // namespace qv::cli
