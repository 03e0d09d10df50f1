// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_text.h"

#include <QFileInfo>

#include "failure_text.h"

namespace qv {

QString ApplicationTitle(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && ErrorBoxAddsPeriod(message.back().unicode())) return message + u'.';
  return message;
}

QString ShownMessage(const QString& message) {
  if (message.size() <= kShownMessageLength) return message;
  // The end says what went wrong; the start, what the text was.
  constexpr qsizetype kEnd = 200;
  const QString gap = QStringLiteral(" \u2026 ");
  return message.left(kShownMessageLength - kEnd - gap.size()) + gap + message.right(kEnd);
}

QString CoreMessageText(const CarError& error) {
  // A hostile file's line quoted whole would be converted twice (to UTF-8, to
  // UTF-16) at three times its size. The box shows no more than its start and end
  // (ShownMessage), so a huge message keeps those and no more: the first and last
  // bytes of the text it quotes, which is one byte a character.
  constexpr size_t kKept = 8 * 1024;
  const size_t kept = error.message().size() <= 8 * kKept ? std::string::npos : kKept;
  const std::string text = FailureTextUtf8(error, kept);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qv
