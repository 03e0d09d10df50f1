#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A failure's message in UTF-8, as the editor shows it. The core's messages are
// UTF-8, except the text the two conversion messages quote ("'<text>' ist kein
// gültiger ..."), which is a field's or a file line's Windows-1252 bytes.
std::string FailureTextUtf8(std::string_view message);

// The Windows-1252 text a conversion message quotes, or nothing for any other
// message. It is the message's bytes after the opening "'", before the closing one.
std::optional<std::string_view> QuotedText(std::string_view message);

// The same as the error box shows it: with a "." appended when the message is not
// empty and its last character sorts after ".".
std::string ErrorBoxTextUtf8(std::string_view message);

}  // namespace qv
