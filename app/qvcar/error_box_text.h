#pragma once

#include <string>

namespace qv::cli {

// "PATH: <the editor's error box text>" and a line end: how every command reports a
// failure.
std::string FailureLine(const std::string& path, const std::string& coreMessage);

}  // namespace qv::cli
