// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packed_text_lines.h"

namespace qv {
namespace {

std::vector<std::string> Copied(const TextLines& lines) { return {lines.begin(), lines.end()}; }

// Every line comes back as it went in, whatever its length: the lengths around the
// steps of the length's bytes (127/128, 16383/16384) and lines that hold any byte.
TEST(TextLines, LinesComeBackAsTheyWentIn) {
  const std::vector<std::string> lines = {
      "",
      "a",
      std::string(127, 'b'),
      std::string(128, 'c'),
      std::string(16383, 'd'),
      std::string(16384, 'e'),
      std::string(70000, 'f'),
      std::string("\0\r\n\x1a\x80\xff", 6),
      "",
  };
  TextLines text(lines.begin(), lines.end());
  EXPECT_EQ(text.size(), lines.size());
  EXPECT_EQ(Copied(text), lines);
  EXPECT_EQ(text.front(), "");
  EXPECT_EQ(text.back(), "");
  EXPECT_EQ(text.JoinedSize(2), 127 + 128 + 16383 + 16384 + 70000 + 6 + 1 + 2 * (lines.size() - 1));

  text.pop_back();
  text.pop_back();
  EXPECT_EQ(text.back(), std::string(70000, 'f'));
  text.push_back("g");
  EXPECT_EQ(Copied(text),
            (std::vector<std::string>{"", "a", std::string(127, 'b'), std::string(128, 'c'),
                                      std::string(16383, 'd'), std::string(16384, 'e'),
                                      std::string(70000, 'f'), "g"}));
}

TEST(TextLines, EqualityIsTheSameLinesInTheSameOrder) {
  EXPECT_EQ(TextLines({"a", "b"}), TextLines({"a", "b"}));
  EXPECT_NE(TextLines({"a", "b"}), TextLines({"b", "a"}));
  EXPECT_NE(TextLines({"ab"}), TextLines({"a", "b"}));
  EXPECT_NE(TextLines({""}), TextLines{});
  TextLines lines = {"x"};
  lines.clear();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(lines, TextLines{});
  EXPECT_EQ(lines.JoinedSize(1), 0u);
}

// A million empty lines take a megabyte, not the 32 MB of a string each.
TEST(TextLines, AnEmptyLineCostsOneByte) {
  TextLines lines;
  lines.assign(1000000, "");
  EXPECT_EQ(lines.size(), 1000000u);
  EXPECT_LT(lines.BufferBytes(), 2u * 1000000);
}

}  // namespace
}  // namespace qv
