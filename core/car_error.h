#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

// Every failure of the core: a conversion, a floating-point error or a file
// operation. The message is the exact UTF-8 text the user sees (before the error
// box appends its period). It is held once: a message may quote a hostile file's
// line of a hundred megabytes, which std::runtime_error would copy again.
class CarError : public std::exception {
 public:
  explicit CarError(std::string message, int systemError = 0)
      : message_(std::move(message)), systemError_(systemError) {}
  // Ends at the first NUL: a quoted file or field text may hold NUL bytes.
  const char* what() const noexcept override { return message_.c_str(); }
  // The whole message.
  const std::string& message() const { return message_; }
  // The system's error number behind a failed file operation, 0 for every other
  // failure. The message keeps the editor's own text; a terminal tool may add the
  // system's words for the number after it.
  int systemError() const { return systemError_; }

 private:
  std::string message_;
  int systemError_;
};

// "'%s' ist kein gültiger Integerwert"
[[noreturn]] void ThrowInvalidInteger(std::string_view text);
// "'%s' ist kein gültiger Gleitkommawert"
[[noreturn]] void ThrowInvalidDecimal(const std::string& text);
// "Ungültige Gleitkommaoperation"
[[noreturn]] void ThrowInvalidFloatOperation();
// "Gleitkommaüberlauf"
[[noreturn]] void ThrowFloatOverflow();

}  // namespace qv
