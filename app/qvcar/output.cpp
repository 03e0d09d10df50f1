#include "output.h"

#include <cstdio>
#include <string>

#include "windows_1252.h"

namespace qv::cli {

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

void PrintCp1252(std::string_view bytes) {
  constexpr size_t kBlock = 64 * 1024;
  std::string utf8;
  for (size_t at = 0; at < bytes.size(); at += kBlock) {
    utf8.clear();
    AppendCp1252AsUtf8(utf8, bytes.substr(at, kBlock));
    Print(utf8);
  }
}

bool OutputFlushed() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace qv::cli
