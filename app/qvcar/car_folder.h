#pragma once

#include <string>
#include <vector>

namespace qv::cli {

// The paths of the "*.car" entries in `folder` (names ending in ".car", not hidden),
// sorted by name. Throws CarError with the file error message when it cannot be read.
std::vector<std::string> CarFilesIn(const std::string& folder);

}  // namespace qv::cli
