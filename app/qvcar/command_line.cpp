// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <string_view>

#include "line_breaks.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

struct OptionRule {
  std::string_view longName;
  char shortName;  // 0: none
  Option option;
  bool takesValue;
};

// FindOption tries the rows in this order. Only --output has a one-letter spelling, so -o is the
// only short option, and only --output and --author consume a value; the rest are flags.
constexpr OptionRule kOptions[] = {
    {"--output", 'o', kOutput, true}, {"--author", 0, kAuthor, true},
    {"--json", 0, kJson, false},      {"--in-place", 0, kInPlace, false},
    {"--strict", 0, kStrict, false},  {"--force", 0, kForce, false},
};

// Matches the word exactly, so case counts: "Check" is an unknown command and throws UsageError.
const Command& CommandNamed(std::string_view word) {
  for (const Command& command : Commands()) {
    if (command.word == word) return command;
  }
  throw UsageError("unknown command '" + std::string(word) + "'");
}

// Used both as the first argument (the whole program's help) and after a command word (that
// command's help).
bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// The option `arg` names, with its value cut off when it comes joined ("-oOUT",
// "--output=OUT").
const OptionRule& FindOption(std::string_view arg, std::optional<std::string_view>& joined) {
  for (const OptionRule& rule : kOptions) {
    if (arg == rule.longName) return rule;
    // The exact match above has already failed, so an argument that starts with the long name is
    // longer than it and the index is in range; "--output=" yields an empty joined value.
    if (rule.takesValue && arg.starts_with(rule.longName) && arg[rule.longName.size()] == '=') {
      joined = arg.substr(rule.longName.size() + 1);
      return rule;
    }
    // An argument whose second character is the short letter matches: "-oOUT" yields "OUT", while
    // a bare "-o" leaves `joined` empty so the caller takes the next argument.
    if (rule.shortName != 0 && arg.size() >= 2 && arg[0] == '-' && arg[1] == rule.shortName) {
      if (arg.size() > 2) joined = arg.substr(2);
      return rule;
    }
  }
  throw UsageError("unknown option '" + std::string(arg) + "'");
}

void StoreOption(CommandLine& line, const OptionRule& rule, std::string_view value) {
  switch (rule.option) {
    case kOutput:
      // -o and --author are refused when given twice; the flags below may be repeated without
      // effect.
      if (line.output) throw UsageError("-o is given twice");
      line.output = std::string(value);
      break;
    case kAuthor:
      if (line.author) throw UsageError("--author is given twice");
      line.author = CarTextArgument(rule.longName, value);
      break;
    case kJson:
      line.json = true;
      break;
    case kInPlace:
      line.inPlace = true;
      break;
    case kStrict:
      line.strict = true;
      break;
    case kForce:
      line.force = true;
      break;
  }
}

CommandLine HelpFor(const Command* command) {
  CommandLine line;
  line.asked = CommandLine::Asked::kHelp;
  line.command = command;
  return line;
}

// What every command asks of its operands; a command checks its own options.
void CheckOperands(const Command& command, const CommandLine& line) {
  const int count = static_cast<int>(line.operands.size());
  if (count < command.leastOperands ||
      (command.mostOperands != kAnyNumber && count > command.mostOperands)) {
    throw UsageError(std::string(command.word) + " needs " + command.operandsWanted);
  }
  // "check - -" throws here, since standard input can be read only once however often it is named.
  if (std::count(line.operands.begin(), line.operands.end(), kStandardStream) > 1) {
    throw UsageError("standard input (-) can be read only once");
  }
}

}  // namespace

// The editor's fields hold Windows-1252 and no byte that ends a line in a car file, so
// such a text could not be typed there and would forge further lines in the written
// file.
std::string CarTextArgument(std::string_view option, std::string_view value) {
  // Tested before the conversion, so a line break or Ctrl-Z gets its own message rather than the
  // one for characters Windows-1252 lacks.
  if (FirstLineBreak(value) != nullptr) {
    throw UsageError(std::string(option) +
                     " must not hold a line break or Ctrl-Z: they end a line in a car file");
  }
  std::optional<std::string> bytes = Utf8ToCp1252(value);
  if (!bytes) {
    throw UsageError(std::string(option) + " must be UTF-8 text that Windows-1252 can hold");
  }
  return std::move(*bytes);
}

CommandLine ParseCommandLine(std::span<const char* const> args) {
  if (args.empty()) throw UsageError("no command given");
  const std::string_view first = args[0];
  if (IsHelp(first)) return HelpFor(nullptr);
  if (first == "--version") {
    CommandLine line;
    line.asked = CommandLine::Asked::kVersion;
    return line;
  }
  if (first == "help") {
    // "help" accepts at most one further word; "help show extra" is refused before the word is
    // looked up.
    if (args.size() > 2) throw UsageError("help takes one command at most");
    // help's own usage is the whole program's, which tells of it.
    if (args.size() == 1 || args[1] == std::string_view("help") || IsHelp(args[1])) {
      return HelpFor(nullptr);
    }
    return HelpFor(&CommandNamed(args[1]));
  }

  const Command& command = CommandNamed(first);
  CommandLine line;
  line.asked = CommandLine::Asked::kRun;
  line.command = &command;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // optionsEnded is tested first, so after "--" even "-x" or a second "--" is an operand; a lone
    // "-" is always an operand, never an option.
    if (optionsEnded || arg == kStandardStream || !arg.starts_with('-')) {
      line.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      // For example, "set name=X -- a=b.car" stores 1, so "a=b.car" counts as a car's path rather
      // than an assignment.
      line.operandsBeforeEnd = line.operands.size();
      continue;
    }
    // Returns at once, without parsing the rest or checking operands: "check -h --bogus" prints
    // help, but "check --bogus -h" throws first.
    if (IsHelp(arg)) return HelpFor(&command);
    std::optional<std::string_view> value;
    const OptionRule& option = FindOption(arg, value);
    // An option known to the table but without its bit in the command's options is refused, naming
    // the argument as it was typed.
    if ((command.options & option.option) == 0) {
      throw UsageError(std::string(command.word) + " takes no option '" + std::string(arg) + "'");
    }
    if (option.takesValue && !value) {
      // The next argument is taken whatever it looks like: "-o --json" sets the output to
      // "--json".
      if (++i == args.size()) throw UsageError("'" + std::string(arg) + "' needs a value");
      value = args[i];
    }
    // Flags carry no value, so they receive an empty one, which StoreOption ignores.
    StoreOption(line, option, value.value_or(""));
  }
  // Without "--", every operand stands before the end of the options.
  if (!optionsEnded) line.operandsBeforeEnd = line.operands.size();
  CheckOperands(command, line);
  return line;
}

}  // namespace qv::cli
