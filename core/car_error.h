// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

// Every failure of the core: a conversion, a floating-point error or a file
// operation. The message is the text the user sees (before the error box appends its
// period), in UTF-8 but for one piece: a conversion failure quotes the text it could
// not convert as the car holds it, in Windows-1252, and quoted() tells where. That
// text is converted only as it is shown (FailureTextUtf8 and ForEachFailureTextPiece),
// because a hostile file's line of 100 MB would grow to 300 MB of UTF-8 beside the
// line the reader still holds, past the bound of three times the file plus 50 MB, and
// qvcar prints it a block at a time. The message is held once: std::runtime_error
// would copy it again.
class CarError : public std::exception {
 public:
  // A failure told in the program's own words.
  explicit CarError(std::string message, int systemError = 0)
      : message_(std::move(message)), systemError_(systemError) {}
  // "'<text>'<words>": a car's Windows-1252 `text` quoted before the program's words.
  static CarError Quoting(std::string_view text, std::string_view words);

  // Ends at the first NUL: a quoted file or field text may hold NUL bytes.
  const char* what() const noexcept override { return message_.c_str(); }
  // The whole message.
  const std::string& message() const { return message_; }
  // The Windows-1252 text the message quotes, a part of message(); empty for a
  // failure that quotes none.
  std::string_view quoted() const {
    return std::string_view(message_).substr(quotedAt_, quotedSize_);
  }
  // The system's error number behind a failed file operation, 0 for every other
  // failure. The message keeps the editor's own text; a terminal tool may add the
  // system's words for the number after it.
  int systemError() const { return systemError_; }

 private:
  std::string message_;
  size_t quotedAt_ = 0;
  size_t quotedSize_ = 0;
  int systemError_;
};

// "'%s' ist kein gültiger Integerwert"
[[noreturn]] void ThrowInvalidInteger(std::string_view text);
// "'%s' ist kein gültiger Gleitkommawert"
[[noreturn]] void ThrowInvalidDecimal(std::string_view text);
// "Ungültige Gleitkommaoperation"
[[noreturn]] void ThrowInvalidFloatOperation();
// "Gleitkommaüberlauf"
[[noreturn]] void ThrowFloatOverflow();

}  // namespace qv
