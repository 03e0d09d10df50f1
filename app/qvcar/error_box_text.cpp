#include "error_box_text.h"

#include "failure_text.h"
#include "file_errors.h"
#include "terminal_text.h"

namespace qv::cli {

std::string FailureText(const CarError& error) {
  const std::string& message = error.message();
  if (error.systemError() == 0 || !message.starts_with("E/A-Fehler ")) {
    return ErrorBoxTextUtf8(message);
  }
  // The words end in ")", which the error box leaves without a period.
  return ErrorBoxTextUtf8(message + " (" + SystemErrorWords(error.systemError()) + ")");
}

std::string FailureLine(std::string_view name, const CarError& error) {
  return Utf8ForTerminal(name) + ": " + Utf8ForTerminal(FailureText(error)) + "\n";
}

void PrintFailureLine(void (*print)(std::string_view), std::string_view name,
                      const CarError& error) {
  constexpr size_t kBlock = 64 * 1024;
  const std::string& message = error.message();
  const std::optional<std::string_view> quoted = QuotedText(message);
  if (message.size() <= kBlock || !quoted) return print(FailureLine(name, error));
  print(Utf8ForTerminal(name) + ": '");
  std::string shown;
  for (size_t at = 0; at < quoted->size(); at += kBlock) {
    shown.clear();
    AppendCp1252ForTerminal(shown, quoted->substr(at, kBlock));
    print(shown);
  }
  // The closing quote and the message's words, with the error box's period.
  print(Utf8ForTerminal(ErrorBoxTextUtf8(message.substr(1 + quoted->size()))) + "\n");
}

}  // namespace qv::cli
