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
// A field holds one line: a line break (CR, LF) in it would start another line of the
// file. Ctrl-Z would end the file where it stands. In the description box a line
// break ends a line of the description.
enum class Lines { One, Many };
SplitInput SplitForCarFile(const QString& text, Lines lines = Lines::Many);
// Whether a field may hold `text` as it is: no character refused for one line.
bool IsOneCarFileLine(const QString& text);

// Why the refused characters are gone: "ł cannot be stored in a car file ...",
// "A line feed would break the car file's lines ...".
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
