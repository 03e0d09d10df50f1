#include "car_error.h"

namespace qv {

void ThrowInvalidInteger(std::string_view text) {
  // Built in one piece: the text may be a hostile file's 100 MB line.
  constexpr std::string_view kAfter = "' ist kein gültiger Integerwert";
  std::string message;
  message.reserve(text.size() + kAfter.size() + 1);
  message.append("'").append(text).append(kAfter);
  throw CarError(std::move(message));
}
void ThrowInvalidDecimal(const std::string& text) {
  throw CarError("'" + text + "' ist kein gültiger Gleitkommawert");
}
void ThrowInvalidFloatOperation() { throw CarError("Ungültige Gleitkommaoperation"); }
void ThrowFloatOverflow() { throw CarError("Gleitkommaüberlauf"); }

}  // namespace qv
