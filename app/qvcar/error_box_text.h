#pragma once

#include <string>

namespace qv::cli {

// The text the editor's error box shows for a core failure, in UTF-8: the text that
// the two conversion messages quote is a field's or a file line's Windows-1252 bytes
// and is decoded, the rest of a message is UTF-8 already. A "." is appended when the
// message is not empty and its last character sorts after ".".
std::string ErrorBoxText(const std::string& coreMessage);

// "PATH: <error box text>" and a line end: how every command reports a failure.
std::string FailureLine(const std::string& path, const std::string& coreMessage);

}  // namespace qv::cli
