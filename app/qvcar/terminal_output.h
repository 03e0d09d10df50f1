// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "car_error.h"

namespace qv::cli {

// What qvcar prints, and how a text reaches the terminal. Texts from a car or from the
// file system reach it without a raw control character: an ESC or a NUL from a
// hostile file must not drive the terminal. Such bytes become C escapes with three
// octal digits ("\033", "\000"), tab, line feed and carriage return become "\t", "\n"
// and "\r", and a backslash becomes "\\", so every printed text tells the bytes it
// stands for.

enum class Quoting {
  kBare,    // the text stands alone
  kQuoted,  // the text goes between double quotes: the quote itself is escaped as \"
};

// Appends Windows-1252 `bytes` as UTF-8 (without the quotes). The five bytes the code
// page leaves unassigned stand for C1 controls and are escaped like the other controls.
void AppendCp1252ForTerminal(std::string& out, std::string_view bytes,
                             Quoting quoting = Quoting::kBare);

// `text` is UTF-8 (a message, a path): controls of C0 and C1, DEL and bytes that are no
// UTF-8 are escaped, and so is the backslash that begins an escape, unless the text is a
// path whose backslashes stay as they are (kept: see PathForTerminal).
enum class Backslashes { kEscaped, kKept };
std::string Utf8ForTerminal(std::string_view text, Backslashes backslashes = Backslashes::kEscaped);

// A path as the system writes it, with only its controls and bytes that are no UTF-8
// escaped: on Windows, where the backslash separates the folders, it stays as it is
// ("Z:\Cars\a.car"); on POSIX, where a name may hold one, it is escaped like any text.
// In platform/posix/ and platform/windows/ (standard_output_*.cpp).
std::string PathForTerminal(std::string_view path);

// The length of the well-formed UTF-8 sequence that `text` (not empty) begins with, or
// 0 when its first byte begins none: paths and messages may hold any bytes.
size_t Utf8SequenceLength(std::string_view text);

// Both streams are buffered. What goes where: check's report and the results of show
// and diff to standard output; every other failure, warnings and usage errors to
// standard error.
void Print(std::string_view text);
void PrintError(std::string_view text);

// Prints a car's Windows-1252 `bytes` as UTF-8, escaped for the terminal (between
// double quotes when asked), a block at a time, so that a text of a hundred megabytes
// is never held converted as a whole.
void PrintCarText(std::string_view bytes, Quoting quoting = Quoting::kBare);

// Standard output's buffer reached the file, pipe or terminal; errno tells why not.
bool OutputFlushed();

// The editor's error box text for `error`, handed to `take` in UTF-8 pieces that each
// end on a character (see ForEachErrorBoxTextPiece). Where the message is the file error
// table's "E/A-Fehler N", the system's own words for N follow, as a terminal user wants
// them: "E/A-Fehler 28 (No space left on device)".
void ForEachShownFailurePiece(const CarError& error,
                              const std::function<void(std::string_view)>& take);

// "NAME: TEXT" and a line end, escaped for the terminal, handed to `print` a piece at
// a time: how every command reports a failure of the file it calls NAME. A message
// quoting a hostile file's line of a hundred megabytes is never held converted as a
// whole.
// `place` ("line 14 (viscosity): ", ASCII) stands between the name and the text.
void PrintFailureLine(void (*print)(std::string_view), std::string_view name, const CarError& error,
                      std::string_view place = {});

}  // namespace qv::cli
