// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_1252.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Each pair is checked in both directions; the closing loop then round-trips all 256 bytes, the
// five unassigned ones included.
TEST(Windows1252, DecodesEveryByteAndEncodesItBack) {
  const struct {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"plain ASCII", "plain ASCII"},
      {std::string("\0\x7F", 2), std::string("\0\x7F", 2)},
      {"\x80", "€"},
      {"\x84\x93\x9F", "„“Ÿ"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // unassigned: C1 controls
      {"\xA0\xE4\xFF", "\u00A0äÿ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
  }
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Windows1252, RefusesWhatItCannotHold) {
  // Characters with no byte in the code page (U+0080 among them, since byte 0x80 is the euro sign)
  // and malformed UTF-8: a lone byte, a cut-off lead, an overlong NUL and a surrogate.
  for (const char* text : {"Ł", "😀", "\u0080", "\xE4", "\xC3", "\xC0\x80", "\xED\xA0\x80"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Utf8ToCp1252(text), std::nullopt);
  }
}

}  // namespace
}  // namespace qv
