// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands.h"

namespace qv::cli {

// The operand and the -o value that stand for standard input and output.
inline constexpr char kStandardStream[] = "-";

struct CommandLine {
  enum class Asked { kRun, kHelp, kVersion };
  Asked asked = Asked::kHelp;
  // The command to run, or for kHelp the one whose usage is asked for (none: the
  // whole program's).
  const Command* command = nullptr;
  std::vector<std::string> operands;  // files, or the base car's name for new
  // How many operands came before "--": after it none is an assignment of set.
  size_t operandsBeforeEnd = 0;
  std::optional<std::string> output;  // -o
  std::optional<std::string> author;  // --author, as Windows-1252 bytes
  bool json = false;
  bool inPlace = false;
  bool strict = false;
  bool force = false;
};

// A command line that asks for nothing the program can do; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that goes into the car as a field's value, from UTF-8 to Windows-1252. Throws
// UsageError, naming `what`, for a byte that ends a line in a car file or a character
// Windows-1252 does not have.
std::string CarTextArgument(std::string_view what, std::string_view value);

// `args` without the program's own name. Options and operands mix in any order; an
// option that takes a value takes the next argument whatever it looks like, as getopt
// does, and "--" ends the options. Throws UsageError.
CommandLine ParseCommandLine(std::span<const char* const> args);

}  // namespace qv::cli
