#include "command_line.h"

#include <string_view>

#include "windows_1252.h"

namespace qv::cli {
namespace {

constexpr int kMany = -1;

enum Option : unsigned { kOutput = 1, kAuthor = 2, kJson = 4, kInPlace = 8 };

struct CommandRule {
  std::string_view word;
  Command command;
  int leastOperands;
  int mostOperands;            // kMany: no limit
  const char* operandsWanted;  // for the message when their number is wrong
  unsigned options;            // the Option bits the command takes
};

constexpr CommandRule kCommands[] = {
    {"check", Command::kCheck, 1, kMany, "at least one file or folder", 0},
    {"show", Command::kShow, 1, 1, "one file", kJson},
    {"write", Command::kWrite, 1, 1, "one file", kOutput | kAuthor | kInPlace},
    {"new", Command::kNew, 1, 1, "one base car", kOutput | kAuthor},
    {"diff", Command::kDiff, 2, 2, "two files", 0},
};

struct OptionRule {
  std::string_view longName;
  char shortName;  // 0: none
  Option option;
  bool takesValue;
};

constexpr OptionRule kOptions[] = {
    {"--output", 'o', kOutput, true},
    {"--author", 0, kAuthor, true},
    {"--json", 0, kJson, false},
    {"--in-place", 0, kInPlace, false},
};

const CommandRule& FindCommand(std::string_view word) {
  for (const CommandRule& rule : kCommands) {
    if (rule.word == word) return rule;
  }
  throw UsageError("unknown command '" + std::string(word) + "'");
}

// The option `arg` names, with its value cut off when it comes joined ("-oOUT",
// "--output=OUT").
const OptionRule& FindOption(std::string_view arg, std::optional<std::string_view>& joined) {
  for (const OptionRule& rule : kOptions) {
    if (arg == rule.longName) return rule;
    if (rule.takesValue && arg.starts_with(rule.longName) && arg[rule.longName.size()] == '=') {
      joined = arg.substr(rule.longName.size() + 1);
      return rule;
    }
    if (rule.shortName != 0 && arg.size() >= 2 && arg[0] == '-' && arg[1] == rule.shortName) {
      if (arg.size() > 2) joined = arg.substr(2);
      return rule;
    }
  }
  throw UsageError("unknown option '" + std::string(arg) + "'");
}

void Store(CommandLine& line, const OptionRule& rule, std::string_view value) {
  switch (rule.option) {
    case kOutput:
      if (line.output) throw UsageError("-o is given twice");
      line.output = std::string(value);
      break;
    case kAuthor: {
      if (line.author) throw UsageError("--author is given twice");
      // Typed into the window, the author is Windows-1252 like every field.
      line.author = Utf8ToCp1252(value);
      if (!line.author)
        throw UsageError("the author must be UTF-8 text that Windows-1252 can hold");
      break;
    }
    case kJson:
      line.json = true;
      break;
    case kInPlace:
      line.inPlace = true;
      break;
  }
}

CommandLine WithCommand(Command command) {
  CommandLine line;
  line.command = command;
  return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
  CommandLine line;
  bool optionsEnded = false;
  for (const char* arg : args) {
    const std::string_view a = arg;
    if (!optionsEnded && (a == "--help" || a == "-h")) return WithCommand(Command::kHelp);
    if (!optionsEnded && a == "--version") return WithCommand(Command::kVersion);
    if (a == "--") optionsEnded = true;
  }
  if (args.empty()) throw UsageError("no command given");

  const CommandRule& command = FindCommand(args[0]);
  line.command = command.command;
  optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      line.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::optional<std::string_view> value;
    const OptionRule& option = FindOption(arg, value);
    if ((command.options & option.option) == 0) {
      throw UsageError(std::string(command.word) + " takes no option '" + std::string(arg) + "'");
    }
    if (option.takesValue && !value) {
      if (++i == args.size()) throw UsageError("'" + std::string(arg) + "' needs a value");
      value = args[i];
    }
    Store(line, option, value.value_or(""));
  }

  const int count = static_cast<int>(line.operands.size());
  if (count < command.leastOperands ||
      (command.mostOperands != kMany && count > command.mostOperands)) {
    throw UsageError(std::string(command.word) + " needs " + command.operandsWanted);
  }
  if (command.command == Command::kNew && !line.output) throw UsageError("new needs -o OUT");
  if (command.command == Command::kWrite && !line.output && !line.inPlace) {
    throw UsageError("write needs -o OUT or --in-place");
  }
  return line;
}

}  // namespace qv::cli
