// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar's command line read into what it asks for, and what a command line it refuses
// gives: the reason on standard error, a pointer to --help and exit status 2.

#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "printed_output.h"
#include "program.h"

namespace qv::cli {
namespace {

using Args = std::vector<const char*>;

// The arguments hold only what follows the program name, as every case shows, with the command
// word first.
CommandLine Parsed(const Args& args) { return ParseCommandLine(args); }

// What a command line that runs a command holds.
struct Wanted {
  const char* command;
  std::vector<std::string> operands;
  // This is how many operands came before a "--". With no "--" it equals the operand count, and
  // with "--" first it is 0.
  size_t operandsBeforeEnd;
  // nullopt means the option was not given, which differs from an empty string: the "an empty
  // value" case wants "" for both options.
  std::optional<std::string> output = std::nullopt;
  // The author is held as Windows-1252 bytes, converted from the UTF-8 given on the command line.
  std::optional<std::string> author = std::nullopt;
  // The flags default to off, so a case gives them in the order json, inPlace, strict, force, and
  // only as far as it needs.
  bool json = false;
  bool inPlace = false;
  bool strict = false;
  bool force = false;
};

TEST(CommandLine, OptionsAndOperandsMixInAnyOrder) {
  // An option that takes a value consumes the next argument whatever it looks like. So "--author
  // --help" sets the author and asks for no help, and "-o --json" writes to a file named --json.
  const struct {
    const char* what;
    Args args;
    Wanted wanted;
  } cases[] = {
      {"flags between the operands",
       {"check", "a.car", "--strict", "b.car", "--json"},
       {"check", {"a.car", "b.car"}, 2, std::nullopt, std::nullopt, true, false, true}},
      {"-o with its value apart",
       {"write", "a.car", "-o", "out.car"},
       {"write", {"a.car"}, 1, "out.car"}},
      {"-o with its value joined",
       {"write", "-oout.car", "a.car"},
       {"write", {"a.car"}, 1, "out.car"}},
      {"--output= and --author=, the author in Windows-1252",
       {"write", "a.car", "--output=out.car", "--author=J\xC3\xB6rg \xE2\x82\xAC"},
       {"write", {"a.car"}, 1, "out.car", "J\xF6rg \x80"}},
      {"a value that looks like an option",
       {"write", "a.car", "--author", "--help", "-o", "--json"},
       {"write", {"a.car"}, 1, "--json", "--help"}},
      {"an empty value",
       {"write", "a.car", "--author=", "-o", ""},
       {"write", {"a.car"}, 1, "", ""}},
      {"- is an operand, not an option",
       {"write", "-", "--in-place", "--force"},
       {"write", {"-"}, 1, std::nullopt, std::nullopt, false, true, false, true}},
      {"after -- nothing is an option, and the operands before it are counted",
       {"set", "grip=1", "--", "--odd=.car", "-o", "-"},
       {"set", {"grip=1", "--odd=.car", "-o", "-"}, 1}},
      {"-- first", {"check", "--", "--help"}, {"check", {"--help"}, 0}},
      {"-- after an operand",
       {"check", "a.car", "--", "-o", "x"},
       {"check", {"a.car", "-o", "x"}, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandLine line = Parsed(c.args);
    // ASSERT is used because the checks below dereference command. A parse that asked for anything
    // else ends the whole test at that case.
    ASSERT_EQ(line.asked, CommandLine::Asked::kRun);
    ASSERT_NE(line.command, nullptr);
    EXPECT_EQ(line.command->word, c.wanted.command);
    EXPECT_EQ(line.operands, c.wanted.operands);
    EXPECT_EQ(line.operandsBeforeEnd, c.wanted.operandsBeforeEnd);
    EXPECT_EQ(line.output, c.wanted.output);
    EXPECT_EQ(line.author, c.wanted.author);
    EXPECT_EQ(line.json, c.wanted.json);
    EXPECT_EQ(line.inPlace, c.wanted.inPlace);
    EXPECT_EQ(line.strict, c.wanted.strict);
    EXPECT_EQ(line.force, c.wanted.force);
  }
}

TEST(CommandLine, HelpAndVersionAreAskedForAnywhere) {
  const struct {
    Args args;
    CommandLine::Asked asked;
    const char* command;  // the command whose help is asked for; nullptr: the program's
  } cases[] = {
      {{"--help"}, CommandLine::Asked::kHelp, nullptr},
      {{"-h"}, CommandLine::Asked::kHelp, nullptr},
      {{"help"}, CommandLine::Asked::kHelp, nullptr},
      {{"help", "help"}, CommandLine::Asked::kHelp, nullptr},
      {{"help", "-h"}, CommandLine::Asked::kHelp, nullptr},
      {{"help", "diff"}, CommandLine::Asked::kHelp, "diff"},
      {{"show", "--help"}, CommandLine::Asked::kHelp, "show"},
      {{"write", "a.car", "-o", "out.car", "-h"}, CommandLine::Asked::kHelp, "write"},
      // Before the operands are counted: help needs none.
      {{"diff", "--help"}, CommandLine::Asked::kHelp, "diff"},
      {{"--version"}, CommandLine::Asked::kVersion, nullptr},
  };
  for (const auto& c : cases) {
    // The trace shows the first two arguments, which is enough to tell every case here apart.
    SCOPED_TRACE(std::string(c.args[0]) + (c.args.size() > 1 ? std::string(" ") + c.args[1] : ""));
    const CommandLine line = Parsed(c.args);
    EXPECT_EQ(line.asked, c.asked);
    // No command means the program's own help or the version. "help help" and "help -h" also give
    // the program's help.
    if (c.command == nullptr) {
      EXPECT_EQ(line.command, nullptr);
    } else {
      ASSERT_NE(line.command, nullptr);
      EXPECT_EQ(line.command->word, c.command);
    }
  }
}

TEST(CommandLine, RefusesWhatNoCommandCanDo) {
  // Only the first argument may be the command, so "--json show" is an unknown command. A value
  // given twice is named by its short form even when the second comes as --output=. The two
  // Windows-1252 cases are a character that Windows-1252 lacks and a byte that is no UTF-8.
  const struct {
    Args args;
    const char* reason;
  } cases[] = {
      {{}, "no command given"},
      {{"load", "a.car"}, "unknown command 'load'"},
      {{"--json", "show", "a.car"}, "unknown command '--json'"},
      {{"help", "load"}, "unknown command 'load'"},
      {{"help", "show", "diff"}, "help takes one command at most"},
      {{"check"}, "check needs at least one file or folder"},
      {{"diff", "a.car"}, "diff needs two files"},
      {{"diff", "a.car", "b.car", "c.car"}, "diff needs two files"},
      {{"write", "a.car", "b.car", "-o", "out.car"}, "write needs one file"},
      {{"write", "a.car", "-o"}, "'-o' needs a value"},
      {{"write", "a.car", "-o", "out.car", "--author"}, "'--author' needs a value"},
      {{"write", "a.car", "-o", "out.car", "--output=b.car"}, "-o is given twice"},
      {{"new", "Oxtrel", "--author=A", "--author", "B"}, "--author is given twice"},
      {{"check", "--force", "Cars"}, "check takes no option '--force'"},
      {{"diff", "a.car", "b.car", "-oout.car"}, "diff takes no option '-oout.car'"},
      {{"show", "a.car", "--fast"}, "unknown option '--fast'"},
      {{"show", "--json=yes", "a.car"}, "unknown option '--json=yes'"},
      {{"show", "-x", "a.car"}, "unknown option '-x'"},
      {{"diff", "-", "-"}, "standard input (-) can be read only once"},
      {{"new", "Oxtrel", "-o", "x", "--author", "Bob\rEnd"},
       "--author must not hold a line break or Ctrl-Z: they end a line in a car file"},
      {{"new", "Oxtrel", "-o", "x", "--author=Bob\nEnd"},
       "--author must not hold a line break or Ctrl-Z: they end a line in a car file"},
      {{"new", "Oxtrel", "-o", "x", "--author", "Bob\x1a"},
       "--author must not hold a line break or Ctrl-Z: they end a line in a car file"},
      {{"new", "Oxtrel", "-o", "x", "--author", "\xC5\x81ukasz"},
       "--author must be UTF-8 text that Windows-1252 can hold"},
      {{"new", "Oxtrel", "-o", "x", "--author", "J\xF6rg"},
       "--author must be UTF-8 text that Windows-1252 can hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // A parse that returns instead of throwing is a failure. ADD_FAILURE records it and lets the
    // loop go on to the next case.
    try {
      Parsed(c.args);
      ADD_FAILURE() << "taken";
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.reason);
    }
  }
}

// The whole program: what a refused command line prints and its status, the reason
// escaped as every text for the terminal is.
TEST(CommandLine, ARefusedLineIsToldOnStandardErrorWithStatus2) {
  const struct {
    Args args;
    const char* told;
  } cases[] = {
      {{"load"}, "qvcar: unknown command 'load'\n"},
      {{"\x1b[2J"}, "qvcar: unknown command '\\033[2J'\n"},
      {{"check", "--\xFF\\"}, "qvcar: unknown option '--\\377\\\\'\n"},
      {{"write", "a.car", "-o"}, "qvcar: '-o' needs a value\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    const ProgramRun run = RunInProcess(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Every refusal is two lines on standard error, the reason and then the pointer to --help,
    // with nothing on standard output.
    EXPECT_EQ(run.err, std::string(c.told) + "Try 'qvcar --help' for more information.\n");
  }

  const ProgramRun version = RunInProcess({"--version"});
  EXPECT_EQ(version.status, 0);
  // QV_VERSION must be a string literal, so the three pieces join at compile time.
  EXPECT_EQ(version.out, "qvcar " QV_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace qv::cli
