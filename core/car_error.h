#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Every failure of the core: a conversion, a floating-point error or a file
// operation. The message is the exact UTF-8 text the user sees (before the error
// box appends its period).
class CarError : public std::runtime_error {
 public:
  explicit CarError(const std::string& message) : std::runtime_error(message) {}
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
