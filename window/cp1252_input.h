#pragma once

#include <QString>

class QWidget;
class QRect;

namespace qv {

// What a user puts into a field (a key, a paste, a drop, an input-method commit)
// split into the characters a car file can store and those it cannot.
struct SplitInput {
  QString kept;
  QString refused;  // each refused character once, in the order met
};
SplitInput SplitForCarFile(const QString& text);

// Why the refused characters are gone: "ł cannot be stored in a car file ...".
QString RefusalText(const QString& refused);

// Shows `message` (a refusal) as a tool tip at `where` in `field`, so the refusal
// is neither silent nor only a beep.
void TellAtField(QWidget& field, const QRect& where, const QString& message);

}  // namespace qv
