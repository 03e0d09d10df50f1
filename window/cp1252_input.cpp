// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1252_input.h"

#include <QStringList>
#include <algorithm>

#include "windows_1252_qstring.h"

namespace qv {

namespace {

// The characters that break a line or the file for the reader, by name (a raw line
// break in a tool tip shows as nothing) and what they would do, and where a field
// refuses them.
struct LineBreaking {
  char16_t character;
  const char* name;
  const char* harm;
  Lines refusedFrom;  // refused in fields of this kind and of the kinds after it
};
constexpr LineBreaking kLineBreaking[] = {
    {u'\x1a', "A Ctrl-Z", "would break the car file's lines", Lines::kMany},
    {u'\r', "A carriage return", "would break the car file's lines", Lines::kOne},
    {u'\n', "A line feed", "would break the car file's lines", Lines::kOne},
    {u' ', "A blank", "would split this value in two on its line of the car file", Lines::kWord},
};

const LineBreaking* Breaking(char32_t c) {
  for (const LineBreaking& row : kLineBreaking) {
    if (row.character == c) return &row;
  }
  return nullptr;
}

// Many < One < Word: each kind of field refuses what the one before it refuses.
int Strictness(Lines lines) {
  switch (lines) {
    case Lines::kMany:
      return 0;
    case Lines::kOne:
      return 1;
    case Lines::kWord:
      return 2;
  }
  return 0;
}

bool Refuses(char32_t c, Lines lines) {
  const LineBreaking* row = Breaking(c);
  return row && Strictness(row->refusedFrom) <= Strictness(lines);
}

bool Storable(const QString& character, Lines lines) {
  if (character.size() != 1 || !IsCp1252(character.front())) return false;
  return !Refuses(character.front().unicode(), lines);
}

}  // namespace

SplitInput SplitForCarFile(const QString& text, Lines lines) {
  SplitInput split;
  split.kept.reserve(text.size());
  // Whole code points: a character beyond the 16-bit range is two QChars.
  for (const char32_t c : text.toUcs4()) {
    const QString character = QString::fromUcs4(&c, 1);
    if (Storable(character, lines)) {
      split.kept += character;
    } else if (!split.refused.contains(character)) {
      split.refused += character;
    }
  }
  return split;
}

bool IsCarFileText(const QString& text, Lines lines) {
  if (!IsCp1252Text(text)) return false;
  return std::none_of(text.begin(), text.end(),
                      [lines](QChar c) { return Refuses(c.unicode(), lines); });
}

QString RefusalText(const QString& refused) {
  QString listed;
  QStringList breaking;
  for (const char32_t c : refused.toUcs4()) {
    if (const LineBreaking* row = Breaking(c)) {
      breaking << QString::fromLatin1(row->name) + u' ' + QString::fromLatin1(row->harm) +
                      QStringLiteral(": it cannot be stored");
      continue;
    }
    if (!listed.isEmpty()) listed += QStringLiteral(" ");
    listed += QString::fromUcs4(&c, 1);
  }
  if (!listed.isEmpty()) {
    breaking.prepend(
        listed +
        QStringLiteral(" cannot be stored in a car file: it holds Windows-1252 text only"));
  }
  return breaking.join(u'\n');
}

}  // namespace qv
