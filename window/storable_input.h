// SPDX-License-Identifier: GPL-3.0-or-later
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
// break ends a line of the description. A field whose value shares its line with
// others (the mask's and image's file names and frames, the tire numbers) is one
// word: the reader splits that line at every blank.
enum class Lines { kOne, kMany, kWord };
SplitInput SplitForCarFile(const QString& text, Lines lines = Lines::kMany);
// Whether a field may hold `text` as it is: no character refused for `lines`.
bool IsCarFileText(const QString& text, Lines lines);

// Why the refused characters are gone: "ł cannot be stored in a car file ...",
// "A line feed would break the car file's lines ...".
QString RefusalText(const QString& refused);

}  // namespace qv
