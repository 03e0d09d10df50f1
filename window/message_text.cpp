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
  const std::string text = FailureTextUtf8(message);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace qv
