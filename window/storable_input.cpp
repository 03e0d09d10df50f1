// SPDX-License-Identifier: GPL-3.0-or-later
#include "storable_input.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "line_breaks.h"
#include "windows_1252_qstring.h"

namespace qv {

namespace {

// A character a field refuses for what it would do to the car file, by name (a raw
// line break in a tool tip shows as nothing) and its harm, and where it is refused.
struct Refusal {
  const char* name;  // after "A "
  const char* harm;
  Lines refusedFrom;  // refused in fields of this kind and of the kinds after it
};

// The description box takes a line break as the end of one of its lines; only what
// ends the whole file is refused there.
std::optional<Refusal> RefusalOf(char32_t c) {
  if (const LineBreak* row = LineBreakOf(c)) {
    return Refusal{row->name, "would break the car file's lines",
                   row->endsFile ? Lines::kMany : Lines::kOne};
  }
  if (c == u' ') {
    return Refusal{"blank", "would split this value in two on its line of the car file",
                   Lines::kWord};
  }
  return std::nullopt;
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
  const std::optional<Refusal> refusal = RefusalOf(c);
  return refusal && Strictness(refusal->refusedFrom) <= Strictness(lines);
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
    if (const std::optional<Refusal> refusal = RefusalOf(c)) {
      breaking << QStringLiteral("A ") + QString::fromLatin1(refusal->name) + u' ' +
                      QString::fromLatin1(refusal->harm) + QStringLiteral(": it cannot be stored");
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
