// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace qv {

// The characters that break the lines of a car file. The reader ends a line at CR, LF
// or CR LF and the whole file at the first Ctrl-Z, so a field's text may hold none of
// them: a name "Bob<LF>End" would be read back as a name and an end of the car.
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr char kCtrlZ = '\x1a';

// Written out rather than looked up in the table below: the reader's scan over a
// line of many megabytes runs three times as fast.
constexpr bool BreaksLine(char c) { return c == kCarriageReturn || c == kLineFeed || c == kCtrlZ; }

struct LineBreak {
  char character;
  const char* name;  // "line feed", as a message names it after "a"
  bool endsFile;     // nothing after it is read; the others end one line
};

inline constexpr LineBreak kLineBreaks[] = {
    {kCarriageReturn, "carriage return", false},
    {kLineFeed, "line feed", false},
    {kCtrlZ, "Ctrl-Z", true},
};

// The row of `c`, or nullptr for a character that breaks no line.
constexpr const LineBreak* LineBreakOf(char32_t c) {
  for (const LineBreak& row : kLineBreaks) {
    if (static_cast<unsigned char>(row.character) == c) return &row;
  }
  return nullptr;
}

// The first character of `text` that breaks a line, or nullptr.
constexpr const LineBreak* FirstLineBreak(std::string_view text) {
  for (const char c : text) {
    if (BreaksLine(c)) return LineBreakOf(static_cast<unsigned char>(c));
  }
  return nullptr;
}

}  // namespace qv
