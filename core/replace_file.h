#pragma once

#include <string>
#include <string_view>

namespace qv {

// Makes the file at `path` hold exactly `bytes`, creating it or replacing it
// without question. A regular file is written beside the target and renamed over
// it, so on any failure an existing file keeps its content and no stray file is
// left behind. Throws CarError with the file error message of the failing step.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace qv
