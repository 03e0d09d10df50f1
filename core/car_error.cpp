#include "car_error.h"

namespace qv {

void ThrowInvalidInteger(const std::string& text) {
  throw CarError("'" + text + "' ist kein gültiger Integerwert");
}
void ThrowInvalidDecimal(const std::string& text) {
  throw CarError("'" + text + "' ist kein gültiger Gleitkommawert");
}
void ThrowInvalidFloatOperation() { throw CarError("Ungültige Gleitkommaoperation"); }
void ThrowFloatOverflow() { throw CarError("Gleitkommaüberlauf"); }

}  // namespace qv
