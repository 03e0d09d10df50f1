#include "error_box_text.h"

#include <cstring>

#include "failure_text.h"
#include "terminal_text.h"

namespace qv::cli {

std::string FailureText(const CarError& error) {
  const std::string& message = error.message();
  if (error.systemError() == 0 || !message.starts_with("E/A-Fehler ")) {
    return ErrorBoxTextUtf8(message);
  }
  // The words end in ")", which the error box leaves without a period.
  return ErrorBoxTextUtf8(message + " (" + std::strerror(error.systemError()) + ")");
}

std::string FailureLine(std::string_view name, const CarError& error) {
  return Utf8ForTerminal(name) + ": " + Utf8ForTerminal(FailureText(error)) + "\n";
}

}  // namespace qv::cli
