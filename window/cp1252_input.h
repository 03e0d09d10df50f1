#pragma once

#include <QString>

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

}  // namespace qv
