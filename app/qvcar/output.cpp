#include "output.h"

#include <cstdio>

namespace qv::cli {

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

bool OutputFlushed() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace qv::cli
