// SPDX-License-Identifier: GPL-3.0-or-later
// A failure's text as the user sees it: the quoted car text converted from
// Windows-1252 where the failure says it quotes one, and the error box's period.

#include "failure_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows_1252.h"

namespace qv {
namespace {

CarError Raised(void (*raise)(std::string_view), std::string_view text) {
  try {
    raise(text);
  } catch (const CarError& e) {
    return e;
  }
  return CarError("nothing raised");
}

TEST(FailureText, QuotedTextIsConvertedAndThePeriodFollowsTheRule) {
  const struct {
    const char* what;
    CarError error;
    std::string shown;
  } cases[] = {
      {"integer", Raised(ThrowInvalidInteger, "\xE9\x80\x9D"),
       "'é€\u009D' ist kein gültiger Integerwert."},
      {"decimal", Raised(ThrowInvalidDecimal, "x\xFC"), "'xü' ist kein gültiger Gleitkommawert."},
      {"empty quote", Raised(ThrowInvalidInteger, ""), "'' ist kein gültiger Integerwert."},
      {"NUL in the quote", Raised(ThrowInvalidInteger, std::string_view("1\0 2", 4)),
       std::string("'1\0 2", 5) + "' ist kein gültiger Integerwert."},
      // Only a raised conversion quotes a car's text: the same words in a message of
      // the program's own are UTF-8 already.
      {"UTF-8 that reads like a conversion", CarError("'\xC3\xA9' ist kein gültiger Integerwert"),
       "'é' ist kein gültiger Integerwert."},
      {"umlaut last", CarError("Gleitkommaüberlau"), "Gleitkommaüberlau."},
      {"parenthesis last", CarError("E/A-Fehler 28 (No space left on device)"),
       "E/A-Fehler 28 (No space left on device)"},
      {"period last", CarError("Ende."), "Ende."},
      {"hyphen sorts before the period", CarError("x-"), "x-"},
      {"empty", CarError(""), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorBoxTextUtf8(c.error), c.shown);
  }
}

// A quote of megabytes comes in pieces that each end on a character, whole or cut
// to its start and end.
TEST(FailureText, HugeQuotesComeInPiecesOfWholeCharacters) {
  std::string text;
  for (size_t i = 0; i < 300 * 1024; ++i) text += static_cast<char>(0x80 + i % 128);
  const CarError error = Raised(ThrowInvalidInteger, text);
  const std::string words = "' ist kein gültiger Integerwert";
  const struct {
    size_t kept;
    std::string joined;
  } cases[] = {
      {std::string::npos, "'" + Cp1252ToUtf8(text) + words},
      {100, "'" + Cp1252ToUtf8(text.substr(0, 100)) + Cp1252ToUtf8(text.substr(text.size() - 100)) +
                words},
      {text.size() / 2, "'" + Cp1252ToUtf8(text) + words},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    std::vector<std::string> pieces;
    ForEachFailureTextPiece(
        error, [&](std::string_view piece) { pieces.emplace_back(piece); }, c.kept);
    std::string joined;
    for (const std::string& piece : pieces) {
      EXPECT_LE(piece.size(), 3u * 64 * 1024);
      EXPECT_TRUE(Utf8ToCp1252(piece)) << "a piece that is no whole UTF-8";
      joined += piece;
    }
    EXPECT_EQ(joined, c.joined);
    EXPECT_EQ(FailureTextUtf8(error, c.kept), c.joined);
  }
}

}  // namespace
}  // namespace qv
