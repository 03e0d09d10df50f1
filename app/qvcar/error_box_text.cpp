#include "error_box_text.h"

#include <string_view>

#include "windows_1252.h"

namespace qv::cli {
namespace {

// The two messages that quote a text: "'<text>' ist kein gültiger ...".
constexpr std::string_view kQuotingEnds[] = {
    "' ist kein gültiger Integerwert",
    "' ist kein gültiger Gleitkommawert",
};

std::string Utf8Message(std::string_view m) {
  for (std::string_view end : kQuotingEnds) {
    if (m.size() > end.size() && m.front() == '\'' && m.ends_with(end)) {
      std::string text = "'";
      text.reserve(m.size() + m.size() / 2);
      AppendCp1252AsUtf8(text, m.substr(1, m.size() - 1 - end.size()));
      text.append(end);
      return text;
    }
  }
  return std::string(m);
}

}  // namespace

std::string ErrorBoxText(const std::string& coreMessage) {
  std::string text = Utf8Message(coreMessage);
  // Every byte of a character beyond ASCII is 0x80 or more, so the last byte tells
  // whether the last character sorts after ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string FailureLine(const std::string& path, const std::string& coreMessage) {
  return path + ": " + ErrorBoxText(coreMessage) + "\n";
}

}  // namespace qv::cli
