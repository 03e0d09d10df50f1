// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Car files and the definition hold Windows-1252 bytes; terminals and JSON want UTF-8.
// The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the C1 controls of the same number, as in the editor window, so every byte has
// a character and survives the round trip.

// The character of a byte, and the byte of a character: -1 where the code page has
// none.
char32_t Cp1252CodePoint(unsigned char byte);
int Cp1252Byte(char32_t c);

// Appends `bytes` to `out` as UTF-8.
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);

// The Windows-1252 bytes of UTF-8 `text`, or nothing when it is no valid UTF-8 or
// holds a character the code page cannot hold.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

}  // namespace qv
