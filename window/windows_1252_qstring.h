// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qv {

// .car files and the core hold Windows-1252 bytes; the widgets hold QStrings.
// The five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 controls of the same number, so every byte survives a round trip.
QString Cp1252ToQString(std::string_view bytes);

// Throws std::range_error for a character the code page cannot hold; the editor
// refuses such characters as they are typed, so this only guards against a slip.
std::string QStringToCp1252(const QString& text);

bool IsCp1252(QChar c);
bool IsCp1252Text(const QString& text);

}  // namespace qv
