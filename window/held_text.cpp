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
  return QStringLiteral(
             "%1 characters, too long to edit here: kept as loaded and saved "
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
