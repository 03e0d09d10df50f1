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
  if (!message.isEmpty() && message.back() > u'.') return message + u'.';
  return message;
}

QString ShownMessage(const QString& message) {
  if (message.size() <= kShownMessageLength) return message;
  // The end says what went wrong; the start, what the text was.
  constexpr qsizetype kEnd = 200;
  const QString gap = QStringLiteral(" \u2026 ");
  return message.left(kShownMessageLength - kEnd - gap.size()) + gap + message.right(kEnd);
}

QString CoreMessageText(const std::string& message) {
  // A hostile file's line quoted whole would be converted twice (to UTF-8, to
  // UTF-16) at three times its size. The box shows no more than its start and end
  // (ShownMessage), so a huge message keeps those and no more: its first and last
  // bytes, both well inside the quoted text, which is one byte a character.
  constexpr size_t kKept = 8 * 1024;
  const std::string kept = message.size() <= 8 * kKept
                               ? std::string()
                               : message.substr(0, kKept) + message.substr(message.size() - kKept);
  const std::string text = FailureTextUtf8(kept.empty() ? message : kept);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qv
