#pragma once

#include <string_view>

namespace qv::cli {

// The length of the well-formed UTF-8 sequence that `text` (not empty) begins with, or
// 0 when its first byte begins none: paths and messages may hold any bytes.
size_t Utf8SequenceLength(std::string_view text);

}  // namespace qv::cli
