#include "cp1252_input.h"

#include <QStringList>
#include <algorithm>

#include "cp1252.h"

namespace qv {

namespace {

// The characters that end a line or the file for the reader, by name: a raw line
// break in a tool tip shows as nothing.
struct LineBreaking {
  char16_t character;
  const char* name;
};
constexpr LineBreaking kLineBreaking[] = {
    {u'\r', "A carriage return"}, {u'\n', "A line feed"}, {u'\x1a', "A Ctrl-Z"}};

const char* LineBreakingName(char32_t c) {
  for (const LineBreaking& row : kLineBreaking) {
    if (row.character == c) return row.name;
  }
  return nullptr;
}

bool Storable(const QString& character, Lines lines) {
  if (character.size() != 1 || !IsCp1252(character.front())) return false;
  const char16_t c = character.front().unicode();
  return lines == Lines::Many ? c != u'\x1a' : LineBreakingName(c) == nullptr;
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

bool IsOneCarFileLine(const QString& text) {
  if (!IsCp1252Text(text)) return false;
  return std::none_of(text.begin(), text.end(),
                      [](QChar c) { return LineBreakingName(c.unicode()) != nullptr; });
}

QString RefusalText(const QString& refused) {
  QString listed;
  QStringList breaking;
  for (const char32_t c : refused.toUcs4()) {
    if (const char* name = LineBreakingName(c)) {
      breaking << QString::fromLatin1(name) +
                      QStringLiteral(" would break the car file's lines: it cannot be stored");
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
