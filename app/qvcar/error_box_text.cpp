#include "error_box_text.h"

#include "failure_text.h"

namespace qv::cli {

std::string FailureLine(const std::string& path, const std::string& coreMessage) {
  return path + ": " + ErrorBoxTextUtf8(coreMessage) + "\n";
}

}  // namespace qv::cli
