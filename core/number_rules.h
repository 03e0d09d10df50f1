// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace qv {

// Decimal separators: the window always shows a comma, files always hold a point.
// Both replace every occurrence and keep the length; nothing else is normalised.
std::string ToFileDecimal(std::string text);    // every ',' becomes '.'
std::string ToWindowDecimal(std::string text);  // every '.' becomes ','

// Signed 32-bit integer: leading blanks, then [+-]digits or a hex number with
// prefix $, x, X, 0x or 0X (up to 8 significant digits, read as a 32-bit
// pattern). Throws CarError "'<text>' ist kein gültiger Integerwert".
int32_t ParseInteger(std::string_view text);
std::string FormatInteger(int64_t value);

// Extended-precision decimal with the window's comma. Never depends on the C
// locale. Throws CarError "'<text>' ist kein gültiger Gleitkommawert".
Extended ParseDecimal(const std::string& text);
// Up to 15 significant digits, positional from 0,0001 to below 1E15, else
// exponent form ("1E-5", "1,5E15"). Never depends on the C locale.
std::string FormatDecimal(Extended value);

}  // namespace qv
