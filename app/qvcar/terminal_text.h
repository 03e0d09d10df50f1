#pragma once

#include <string>
#include <string_view>

namespace qv::cli {

// Texts from a car or from the file system reach a terminal without a raw control
// character: an ESC or a NUL from a hostile file must not drive the terminal. Such
// bytes become C escapes with three octal digits ("\033", "\000"), tab, line feed and
// carriage return become "\t", "\n" and "\r", and a backslash becomes "\\", so every
// printed text tells the bytes it stands for.

enum class Quoting {
  kBare,    // the text stands alone
  kQuoted,  // the text goes between double quotes: the quote itself is escaped as \"
};

// Appends Windows-1252 `bytes` as UTF-8 (without the quotes). The five bytes the code page leaves
// unassigned stand for C1 controls and are escaped like the other controls.
void AppendCp1252ForTerminal(std::string& out, std::string_view bytes,
                             Quoting quoting = Quoting::kBare);

// `text` is UTF-8 (a message, a path): controls of C0 and C1, DEL and bytes that are no
// UTF-8 are escaped.
std::string Utf8ForTerminal(std::string_view text);

}  // namespace qv::cli
