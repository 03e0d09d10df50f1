#include "failure_text.h"

#include "windows_1252.h"

namespace qv {
namespace {

// The two messages that quote a text.
constexpr std::string_view kQuotingEnds[] = {
    "' ist kein gültiger Integerwert",
    "' ist kein gültiger Gleitkommawert",
};

}  // namespace

std::string FailureTextUtf8(std::string_view message) {
  for (std::string_view end : kQuotingEnds) {
    if (message.size() > end.size() && message.front() == '\'' && message.ends_with(end)) {
      std::string text = "'";
      text.reserve(message.size() + message.size() / 2);
      AppendCp1252AsUtf8(text, message.substr(1, message.size() - 1 - end.size()));
      text.append(end);
      return text;
    }
  }
  return std::string(message);
}

std::string ErrorBoxTextUtf8(std::string_view message) {
  std::string text = FailureTextUtf8(message);
  // Every byte of a character beyond ASCII is 0x80 or more, so the last byte tells
  // whether the last character sorts after ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace qv
