#include "cp1252_input.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "cp1252.h"

namespace qv {

SplitInput SplitForCarFile(const QString& text) {
  SplitInput split;
  split.kept.reserve(text.size());
  // Whole code points: a character beyond the 16-bit range is two QChars.
  for (const char32_t c : text.toUcs4()) {
    const QString character = QString::fromUcs4(&c, 1);
    if (character.size() == 1 && IsCp1252(character.front())) {
      split.kept += character;
    } else if (!split.refused.contains(character)) {
      split.refused += character;
    }
  }
  return split;
}

QString RefusalText(const QString& refused) {
  QString listed;
  for (const char32_t c : refused.toUcs4()) {
    if (!listed.isEmpty()) listed += QStringLiteral(" ");
    listed += QString::fromUcs4(&c, 1);
  }
  return listed +
         QStringLiteral(" cannot be stored in a car file: it holds Windows-1252 text only");
}

void TellAtField(QWidget& field, const QRect& where, const QString& message) {
  // Screen readers read a tool tip as it appears.
  QToolTip::showText(field.mapToGlobal(where.bottomLeft()), message, &field, where, 5000);
}

void TellAtFieldAfterMenu(QWidget& field, const QElapsedTimer& menuClosed,
                          const std::function<QRect()>& where, const QString& message) {
  const qint64 wait = menuClosed.isValid() ? kTellAfterMenuMs - menuClosed.elapsed() : 0;
  if (wait <= 0) {
    TellAtField(field, where(), message);
    return;
  }
  QTimer::singleShot(wait, &field, [field = QPointer<QWidget>(&field), where, message] {
    if (field) TellAtField(*field, where(), message);
  });
}

}  // namespace qv
