#pragma once

namespace qv {

// The read-only help box's lines, leading and trailing blanks included.
constexpr int kHelpLineCount = 49;
extern const char* const kHelpLines[kHelpLineCount];

}  // namespace qv
