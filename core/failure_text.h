// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "car_error.h"

namespace qv {

// How a failure reaches the user, the same in the editor's error box and in qvcar.

// Hands the message of `error` to `take` in UTF-8, a piece at a time, each ending
// where a character does: the quoted car text is converted from Windows-1252 a block
// of 64 KiB at a time, so that a hostile file's line is never held converted as a
// whole. A quoted text longer than twice `kept` bytes gives only its first and last
// `kept` bytes; its middle is never converted.
void ForEachFailureTextPiece(const CarError& error,
                             const std::function<void(std::string_view)>& take,
                             size_t kept = std::string::npos);

// The message of `error` in UTF-8, whole or (with `kept`) as ForEachFailureTextPiece
// cuts it.
std::string FailureTextUtf8(const CarError& error, size_t kept = std::string::npos);

// Whether the error box appends a "." to a message that ends in `last`, a character
// or the last byte of its UTF-8: when it sorts after ".".
constexpr bool ErrorBoxAddsPeriod(char32_t last) { return last > U'.'; }

// The message of `error` as the error box shows it: the pieces of
// ForEachFailureTextPiece, then a "." where ErrorBoxAddsPeriod asks for one.
void ForEachErrorBoxTextPiece(const CarError& error,
                              const std::function<void(std::string_view)>& take);
// The same in one string.
std::string ErrorBoxTextUtf8(const CarError& error);

}  // namespace qv
