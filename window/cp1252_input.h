#pragma once

#include <QString>
#include <functional>

class QElapsedTimer;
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

// How long a refusal made by an item of a field's right-click menu (its Paste)
// waits after the menu has closed: closing the menu, and the pointer's crossing
// into the window that follows, hide every tool tip shown before.
constexpr int kTellAfterMenuMs = 250;

// TellAtField at once, or, when `menuClosed` (started as the field's right-click
// menu closes) is younger than kTellAfterMenuMs, once it is that old; `where` is
// asked then.
void TellAtFieldAfterMenu(QWidget& field, const QElapsedTimer& menuClosed,
                          const std::function<QRect()>& where, const QString& message);

}  // namespace qv
