/*
 * Thin writers over the buffered C streams: Print and PrintError go to stdout and stderr, and
 * PrintCarText sends converted car text through Print one slice at a time.
 */
#include "output.h"

#include <cstdio>
#include <string>

namespace qv::cli {

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

void PrintCarText(std::string_view bytes, Quoting quoting) {
  constexpr size_t kBlock = 64 * 1024;
  std::string shown;
  if (quoting == Quoting::kQuoted) shown += '"';
  // A 200 KiB text is converted in four slices of 64, 64, 64 and 8 KiB, each printed and cleared
  // before the next, so `shown` never holds more than one converted block (the first also holds
  // the opening quote).
  for (size_t at = 0; at < bytes.size(); at += kBlock) {
    AppendCp1252ForTerminal(shown, bytes.substr(at, kBlock), quoting);
    Print(shown);
    shown.clear();
  }
  // For empty bytes the loop never runs, so both quotes go out together in this last Print.
  if (quoting == Quoting::kQuoted) shown += '"';
  Print(shown);
}

bool OutputFlushed() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

}  // namespace qv::cli
