// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_1252_qstring.h"

#include <array>
#include <stdexcept>

#include "windows_1252.h"

namespace qv {
namespace {

// Looked up once per byte of every loaded text, so the table is made once.
const std::array<char16_t, 256>& ByteToUnicode() {
  // A function-local static is built on the first call only, and its initialisation is
  // thread-safe.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(Cp1252CodePoint(b));
    return t;
  }();
  return table;
}

}  // namespace

QString Cp1252ToQString(std::string_view bytes) {
  const std::array<char16_t, 256>& table = ByteToUnicode();
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // Exactly one QChar per byte, so byte offsets and character indexes stay equal.
  for (unsigned char b : bytes) text.append(QChar(table[b]));
  return text;
}

std::string QStringToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    const int b = Cp1252Byte(c.unicode());
    // The first character outside the code page throws, and the bytes gathered so far are
    // discarded.
    if (b < 0) throw std::range_error("character outside Windows-1252");
    bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}

// This uses the same lookup as QStringToCp1252, so text that IsCp1252Text accepts converts without
// throwing.
bool IsCp1252(QChar c) { return Cp1252Byte(c.unicode()) >= 0; }

bool IsCp1252Text(const QString& text) {
  for (QChar c : text) {
    if (!IsCp1252(c)) return false;
  }
  return true;
}

}  // namespace qv
