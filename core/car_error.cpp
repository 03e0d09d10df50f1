// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_error.h"

namespace qv {

CarError CarError::Quoting(std::string_view text, std::string_view words) {
  // Built in one piece: the text may be a hostile file's 100 MB line.
  std::string message;
  message.reserve(1 + text.size() + 1 + words.size());
  message.append("'").append(text).append("'").append(words);
  CarError error(std::move(message));
  error.quotedAt_ = 1;
  error.quotedSize_ = text.size();
  return error;
}

void ThrowInvalidInteger(std::string_view text) {
  throw CarError::Quoting(text, " ist kein gültiger Integerwert");
}
void ThrowInvalidDecimal(std::string_view text) {
  throw CarError::Quoting(text, " ist kein gültiger Gleitkommawert");
}
void ThrowInvalidFloatOperation() { throw CarError("Ungültige Gleitkommaoperation"); }
void ThrowFloatOverflow() { throw CarError("Gleitkommaüberlauf"); }

}  // namespace qv
