#include "message_text.h"

#include <QFileInfo>
#include <string_view>

#include "cp1252.h"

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
  // The two messages that quote a text: "'<text>' ist kein gültiger ...".
  static constexpr std::string_view kQuotingEnds[] = {
      "' ist kein gültiger Integerwert",
      "' ist kein gültiger Gleitkommawert",
  };
  const std::string_view m = message;
  for (std::string_view end : kQuotingEnds) {
    if (m.size() > end.size() && m.front() == '\'' && m.ends_with(end)) {
      const std::string_view quoted = m.substr(1, m.size() - 1 - end.size());
      return u'\'' + Cp1252ToQString(quoted) + QString::fromUtf8(end.data(), end.size());
    }
  }
  return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
}

}  // namespace qv
