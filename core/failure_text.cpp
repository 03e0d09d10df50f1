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

std::optional<std::string_view> QuotedText(std::string_view message) {
  for (std::string_view end : kQuotingEnds) {
    if (message.size() > end.size() && message.front() == '\'' && message.ends_with(end)) {
      return message.substr(1, message.size() - 1 - end.size());
    }
  }
  return std::nullopt;
}

std::string FailureTextUtf8(std::string_view message) {
  const std::optional<std::string_view> quoted = QuotedText(message);
  if (!quoted) return std::string(message);
  std::string text = "'";
  // Every byte of the quoted text is at least one byte of UTF-8: room for that much
  // at once; text beyond ASCII grows it.
  text.reserve(message.size());
  AppendCp1252AsUtf8(text, *quoted);
  text.append(message.substr(1 + quoted->size()));
  return text;
}

std::string ErrorBoxTextUtf8(std::string_view message) {
  std::string text = FailureTextUtf8(message);
  // Every byte of a character beyond ASCII is 0x80 or more, so the last byte tells
  // whether the last character sorts after ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace qv
