// The qvcar program as a whole: help, version, usage errors, and that it is built on
// the core alone.

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

const char kTryHelp[] = "Try 'qvcar --help' for more information.\n";

TEST_F(QvcarTest, HelpAndVersionGoToStandardOutput) {
  const QvcarRun help = Qvcar({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: qvcar COMMAND")) << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(Qvcar({"show", "-h"}).out, help.out);

  const QvcarRun version = Qvcar({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "qvcar " QV_VERSION "\n");
}

TEST_F(QvcarTest, UsageErrorsGoToStandardErrorWithStatus2) {
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{}, "no command given"},
      {{"load", "a.car"}, "unknown command 'load'"},
      {{"check"}, "check needs at least one file or folder"},
      {{"show"}, "show needs one file"},
      {{"show", "a.car", "b.car"}, "show needs one file"},
      {{"diff", "a.car"}, "diff needs two files"},
      {{"write", "Cars/speedy.car"}, "write needs -o OUT or --in-place"},
      {{"write", "Cars/speedy.car", "-o"}, "'-o' needs a value"},
      {{"write", "Cars/speedy.car", "-o", "a.car", "-o", "b.car"}, "-o is given twice"},
      {{"new", "Oxtrel"}, "new needs -o OUT"},
      {{"check", "--json", "Cars"}, "check takes no option '--json'"},
      {{"show", "Cars/speedy.car", "--fast"}, "unknown option '--fast'"},
      {{"show", "--json=yes", "Cars/speedy.car"}, "unknown option '--json=yes'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const QvcarRun run = Qvcar(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("qvcar: ") + c.problem + "\n" + kTryHelp);
  }
  // After "--" a name that looks like an option is a file.
  const QvcarRun dashed = Qvcar({"check", "--", "--help"});
  EXPECT_EQ(dashed.out, "--help: Datei nicht gefunden.\n");
  EXPECT_EQ(dashed.status, 1);
}

}  // namespace
}  // namespace qvtest
