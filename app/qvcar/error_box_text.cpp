#include "error_box_text.h"

#include <optional>

#include "failure_text.h"
#include "file_errors.h"
#include "terminal_text.h"

namespace qv::cli {
namespace {

// Where the file error table says "E/A-Fehler N", a terminal user wants the system's
// own words for N too: "E/A-Fehler 28 (No space left on device)". The words end in
// ")", which the error box leaves without a period.
std::optional<CarError> WithSystemWords(const CarError& error) {
  if (error.systemError() == 0 || !error.message().starts_with("E/A-Fehler ")) {
    return std::nullopt;
  }
  return CarError(error.message() + " (" + SystemErrorWords(error.systemError()) + ")");
}

}  // namespace

std::string FailureText(const CarError& error) {
  const std::optional<CarError> worded = WithSystemWords(error);
  return ErrorBoxTextUtf8(worded ? *worded : error);
}

void PrintFailureLine(void (*print)(std::string_view), std::string_view name,
                      const CarError& error) {
  const std::optional<CarError> worded = WithSystemWords(error);
  print(Utf8ForTerminal(name) + ": ");
  char last = '\0';
  ForEachFailureTextPiece(worded ? *worded : error, [&](std::string_view piece) {
    if (piece.empty()) return;
    print(Utf8ForTerminal(piece));
    last = piece.back();
  });
  print(last != '\0' && ErrorBoxAddsPeriod(static_cast<unsigned char>(last)) ? ".\n" : "\n");
}

}  // namespace qv::cli
