// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from a car and paths on their way to the terminal: no raw control byte gets
// through, and every escape tells the byte it stands for.

#include "terminal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "printed_output.h"

namespace qv::cli {
namespace {

std::string Cp1252Shown(const std::string& bytes, Quoting quoting = Quoting::kBare) {
  std::string out;
  AppendCp1252ForTerminal(out, bytes, quoting);
  return out;
}

TEST(TerminalOutput, CarTextsInWindows1252) {
  const struct {
    const char* what;
    std::string bytes;
    std::string shown;
    std::string quoted;  // between double quotes
  } cases[] = {
      {"plain text", "Speedy 2", "Speedy 2", "Speedy 2"},
      {"letters of the code page as UTF-8", "J\xF6rg \x80 \x9F \xFF",
       "J\xC3\xB6rg \xE2\x82\xAC \xC5\xB8 \xC3\xBF", "J\xC3\xB6rg \xE2\x82\xAC \xC5\xB8 \xC3\xBF"},
      {"tab, line feed and carriage return", "a\tb\nc\rd", "a\\tb\\nc\\rd", "a\\tb\\nc\\rd"},
      {"the other controls and DEL in octal", std::string("\x1b[2J\0\x01\x1f\x7f", 8),
       "\\033[2J\\000\\001\\037\\177", "\\033[2J\\000\\001\\037\\177"},
      {"the five unassigned bytes, C1 controls", "\x81\x8D\x8F\x90\x9D",
       "\\201\\215\\217\\220\\235", "\\201\\215\\217\\220\\235"},
      {"a backslash", "a\\b\\033", "a\\\\b\\\\033", "a\\\\b\\\\033"},
      {"a double quote, escaped only between quotes", "say \"hi\"", "say \"hi\"", "say \\\"hi\\\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Cp1252Shown(c.bytes), c.shown);
    EXPECT_EQ(Cp1252Shown(c.bytes, Quoting::kQuoted), c.quoted);
  }
}

// Messages and paths are UTF-8, or any bytes a file system allows.
TEST(TerminalOutput, Utf8TextsAndPaths) {
  const struct {
    const char* what;
    std::string text;
    std::string shown;
    std::string backslashesKept;  // a path where the backslash separates folders
  } cases[] = {
      {"UTF-8 of two, three and four bytes", "J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x8F\x81",
       "J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x8F\x81", "J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x8F\x81"},
      {"C0 controls and DEL", "\x1b]0;title\x07\t\x7f", "\\033]0;title\\007\\t\\177",
       "\\033]0;title\\007\\t\\177"},
      {"C1 controls by the byte a car held for them", "\xC2\x81\xC2\x9D\xC2\x9F", "\\201\\235\\237",
       "\\201\\235\\237"},
      {"the first character after the C1 controls", "\xC2\xA0", "\xC2\xA0", "\xC2\xA0"},
      {"bytes that begin no UTF-8", "a\xFF\x80z", "a\\377\\200z", "a\\377\\200z"},
      {"a sequence cut short", "\xE2\x82", "\\342\\202", "\\342\\202"},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF", "\\300\\257\\340\\200\\257",
       "\\300\\257\\340\\200\\257"},
      {"a surrogate", "\xED\xA0\x80", "\\355\\240\\200", "\\355\\240\\200"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\364\\220\\200\\200", "\\364\\220\\200\\200"},
      {"backslashes", "Cars\\a.car\\", "Cars\\\\a.car\\\\", "Cars\\a.car\\"},
      {"a double quote stays", "\"a\"", "\"a\"", "\"a\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8ForTerminal(c.text), c.shown);
    EXPECT_EQ(Utf8ForTerminal(c.text, Backslashes::kKept), c.backslashesKept);
  }
  // Where a path holds no backslash, both systems show it alike.
  EXPECT_EQ(PathForTerminal("Cars/\x1b\xFF.car"), "Cars/\\033\\377.car");
}

// A car's text is printed a block at a time; an escape right after a block's end and
// the closing quote come out as if it were printed at once.
TEST(TerminalOutput, ACarTextLongerThanABlock) {
  const std::string plain(64 * 1024, 'a');
  const std::string quoted =
      PrintedBy([&] { PrintCarText(plain + "\x1b\"" + "\x9D", Quoting::kQuoted); });
  EXPECT_TRUE(quoted.starts_with("\"" + plain));
  EXPECT_EQ(quoted.substr(std::min(quoted.size(), 1 + plain.size())), "\\033\\\"\\235\"");
  const std::string bare = PrintedBy([&] { PrintCarText(plain + "\n"); });
  EXPECT_TRUE(bare.starts_with(plain));
  EXPECT_EQ(bare.substr(std::min(bare.size(), plain.size())), "\\n");
}

}  // namespace
}  // namespace qv::cli
