#include "held_text.h"

#include <QLocale>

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

}  // namespace qv
