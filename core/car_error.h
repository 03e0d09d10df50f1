#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Every failure of the core: a conversion, a floating-point error or a file
// operation. The message is the exact UTF-8 text the user sees (before the error
// box appends its period).
class CarError : public std::runtime_error {
 public:
  explicit CarError(const std::string& message, int systemError = 0)
      : std::runtime_error(message), message_(message), systemError_(systemError) {}
  // The whole message. what() ends at the first NUL, and a quoted file or field text
  // may hold NUL bytes.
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
[[noreturn]] void ThrowInvalidInteger(const std::string& text);
// "'%s' ist kein gültiger Gleitkommawert"
[[noreturn]] void ThrowInvalidDecimal(const std::string& text);
// "Ungültige Gleitkommaoperation"
[[noreturn]] void ThrowInvalidFloatOperation();
// "Gleitkommaüberlauf"
[[noreturn]] void ThrowFloatOverflow();

}  // namespace qv
