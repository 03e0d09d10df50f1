// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey_messages.h"

#include <QStringList>

#include "windows_1252_qstring.h"

namespace qv {
namespace {

// A note quotes the file's bytes: a control character among them is shown by its
// picture (a tab as U+2409), never as a break or nothing in the message.
QString Shown(const std::string& text) {
  QString shown = Cp1252ToQString(text);
  for (QChar& c : shown) {
    if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
    if (c.unicode() == 0x7f) c = QChar(0x2421);
  }
  return shown;
}

}  // namespace

QString NotACarText(const QString& fileName) {
  return QStringLiteral(
             "%1 is not a car: none of its lines is a line of a car file. "
             "The car is left as it was")
      .arg(fileName);
}

QString PassedOverText(const QString& fileName, const std::vector<SurveyNote>& notes) {
  QStringList lines;
  lines
      << QStringLiteral("Loading %1 passed over what follows; it will not be saved:").arg(fileName);
  for (size_t i = 0; i < notes.size() && i < kListedNotes; ++i) {
    lines << QStringLiteral("line %1: %2").arg(notes[i].line).arg(Shown(notes[i].text));
  }
  if (notes.size() > kListedNotes) {
    lines << QStringLiteral("and %1 more.").arg(notes.size() - kListedNotes);
  }
  return lines.join(u'\n');
}

}  // namespace qv
