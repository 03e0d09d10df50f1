// SPDX-License-Identifier: GPL-3.0-or-later
// The qvcar program as a whole: help, version, usage errors, and that it is built on
// the core alone.

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

// Every usage error ends with this line, after "qvcar: " and the problem.
const char kTryHelp[] = "Try 'qvcar --help' for more information.\n";

// All five ways of asking for help must print the same overall help, and --version exactly the
// name and version.
TEST_F(Help, HelpAndVersionGoToStandardOutput) {
  const QvcarRun help = Qvcar({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage:\n  qvcar check")) << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(Qvcar({"-h"}).out, help.out);
  EXPECT_EQ(Qvcar({"help"}).out, help.out);
  // "help help" gives the overall help, not a help of its own.
  EXPECT_EQ(Qvcar({"help", "help"}).out, help.out);
  EXPECT_EQ(Qvcar({"help", "--help"}).out, help.out);

  const QvcarRun version = Qvcar({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "qvcar " QV_VERSION "\n");
}

// Each command's help is its own: its synopsis, its options and no other command's,
// asked for in any of three ways, also after other arguments.
TEST_F(Help, EachCommandHasItsOwnHelp) {
  const struct {
    const char* command;
    std::vector<std::string> options;     // the options its help names
    std::vector<std::string> notOptions;  // options of other commands
  } cases[] = {
      {"check", {"--strict", "--json"}, {"--author", "--output", "--force"}},
      {"show", {"--json"}, {"--strict", "--author", "--output"}},
      {"write", {"--output", "--in-place", "--author", "--force"}, {"--json", "--strict"}},
      {"set", {"--output", "--in-place", "--author", "--force"}, {"--json", "--strict"}},
      {"new", {"--output", "--author"}, {"--in-place", "--json"}},
      {"diff", {}, {"--json", "--output", "--strict"}},
  };
  // Read once, so each command's help can be told apart from the overall one.
  const std::string overall = Qvcar({"--help"}).out;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const QvcarRun help = Qvcar({c.command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // The space after the command name keeps a help that begins with a longer name from passing.
    EXPECT_TRUE(help.out.starts_with(std::string("Usage: qvcar ") + c.command + " ")) << help.out;
    EXPECT_NE(help.out.find("Exit status:"), std::string::npos) << help.out;
    EXPECT_NE(help.out, overall);
    for (const std::string& option : c.options) {
      EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    for (const std::string& option : c.notOptions) {
      EXPECT_EQ(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(Qvcar({c.command, "-h"}).out, help.out);
    EXPECT_EQ(Qvcar({"help", c.command}).out, help.out);
    // --help after a file still prints the help rather than acting on the car.
    EXPECT_EQ(Qvcar({c.command, "Cars/speedy.car", "--help"}).out, help.out);
  }
}

// An option that takes a value takes the next argument whatever it looks like, as
// getopt does; after "--" nothing is an option.
TEST_F(Arguments, AnOptionsValueMayLookLikeAnOption) {
  // "--help" is consumed as the author's name, so neither help nor an error appears, and the
  // written car's second line carries it.
  const QvcarRun author = Qvcar({"write", "Cars/speedy.car", "--author", "--help", "-o", "a.car"});
  EXPECT_EQ(author.status, 0);
  EXPECT_EQ(author.err, "");
  EXPECT_EQ(Line(ReadBytes(Path("a.car")), 2), "# Author: --help");

  // "--json" becomes the output file's name; the car's name lands on its sixth line.
  const QvcarRun output = Qvcar({"new", "Oxtrel", "-o", "--json"});
  EXPECT_EQ(output.status, 0);
  EXPECT_EQ(Line(ReadBytes(Path("--json")), 6), "Oxtrel");

  // After "--", "--help" is a file that does not exist: a failure with status 1, not a usage error
  // with 2.
  const QvcarRun dashed = Qvcar({"check", "--", "--help"});
  EXPECT_EQ(dashed.out, "--help: Datei nicht gefunden.\n");
  EXPECT_EQ(dashed.status, 1);
}

TEST_F(Arguments, UsageErrorsGoToStandardErrorWithStatus2) {
  // problem is the text between "qvcar: " and the newline on standard error.
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{}, "no command given"},
      {{"load", "a.car"}, "unknown command 'load'"},
      {{"check"}, "check needs at least one file or folder"},
      {{"show"}, "show needs at least one file or folder"},
      {{"show", "a.car", "b.car"}, "show prints several cars, or a folder's, only with --json"},
      {{"show", "Cars"}, "show prints several cars, or a folder's, only with --json"},
      {{"diff", "a.car"}, "diff needs two files"},
      {{"write", "Cars/speedy.car"}, "write needs -o OUT or --in-place"},
      {{"write", "Cars/speedy.car", "-o"}, "'-o' needs a value"},
      {{"write", "Cars/speedy.car", "-o", "a.car", "-o", "b.car"}, "-o is given twice"},
      {{"new", "Oxtrel"}, "new needs -o OUT"},
      {{"check", "--force", "Cars"}, "check takes no option '--force'"},
      {{"show", "Cars/speedy.car", "--fast"}, "unknown option '--fast'"},
      {{"show", "--json=yes", "Cars/speedy.car"}, "unknown option '--json=yes'"},
      {{"help", "load"}, "unknown command 'load'"},
      {{"\x1b[2J"}, "unknown command '\\033[2J'"},
      {{"diff", "-", "-"}, "standard input (-) can be read only once"},
      {{"write", "-", "--in-place"}, "standard input cannot be replaced in place; give -o OUT"},
  };
  // Each case must print nothing on standard output, exit with 2 and give exactly one problem line
  // followed by kTryHelp.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const QvcarRun run = Qvcar(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("qvcar: ") + c.problem + "\n" + kTryHelp);
  }
}

}  // namespace
}  // namespace qvtest
