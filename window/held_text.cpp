#include "held_text.h"

#include <QKeyEvent>
#include <QLocale>
#include <QWidget>

namespace qv {

QString FieldFullText() {
  return QStringLiteral("A field holds at most %1 characters: the rest was not taken")
      .arg(QLocale().toString(static_cast<qulonglong>(kFieldCapacity)));
}

QString HeldNotice(std::size_t characters) {
  // It begins with words: cut short in a narrow field, it must not read like a value.
  return QStringLiteral(
             "Too long to edit here: %1 characters, kept as loaded and saved "
             "unchanged. Press Delete to discard them.")
      .arg(QLocale().toString(static_cast<qulonglong>(characters)));
}

void DescribeHeld(QWidget& control, const QString& notice) {
  control.setToolTip(notice);
  control.setAccessibleDescription(notice);
}

bool DiscardsHeld(const QKeyEvent& event) {
  return event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace;
}

}  // namespace qv
