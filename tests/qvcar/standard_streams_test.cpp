// SPDX-License-Identifier: GPL-3.0-or-later
// "-" as standard input and standard output, as for cat, gzip and jq; a file named "-"
// is reached as "./-".

#include <filesystem>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

// The third line of a saved car is its "Generated at" date, which changes from run to run, so
// every comparison of a saved car drops that line on both sides with WithoutLine.
constexpr int kDateLine = 3;

// Each case hands its bytes to qvcar as standard input, and the car read from "-" is reported
// under the name "-". The top speeds are printed with a decimal comma, as the window shows them.
TEST_F(StandardStreams, DashReadsACarFromStandardInput) {
  const std::string speedy = Fixture("speedy.car");
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int status;
    // Compared whole, so it covers the "-: " prefix and the line break. Standard error must stay
    // empty in every case, even in the failing one ("check of nothing"), whose message goes to
    // standard output with status 1.
    std::string out;
  } cases[] = {
      {"check", {"check", "-"}, speedy, 0, "-: ok  top speed 352,941176470588\n"},
      {"check among files",
       {"check", "Cars/umlaut.car", "-"},
       speedy,
       0,
       "Cars/umlaut.car: ok  top speed 320\n-: ok  top speed 352,941176470588\n"},
      {"check of nothing",
       {"check", "-"},
       "",
       1,
       "-: not a car: no line has a key of the car format or \"End\"\n"},
      {"show", {"show", "-"}, Fixture("umlaut.car"), 0, Fixture("shown/umlaut.txt")},
      {"diff, alike", {"diff", "-", "Cars/speedy.car"}, speedy, 0, ""},
      {"diff, the second", {"diff", "Cars/umlaut.car", "-"}, Fixture("umlaut.car"), 0, ""},
      // More than a pipe holds at once: a description line of a megabyte.
      {"a car larger than the pipe",
       {"check", "-"},
       "Car\r\nBig\r\n  description 1\r\n    " + std::string(1 << 20, 'x') + "\r\nEnd\r\n",
       0,
       "-: ok  top speed 293,333333333333\n"},
  };
  // A case's status is checked after its output, so the trace first shows which text went wrong.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QvcarRun run = QvcarWithInput(c.args, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
  }

  // The JSON form names the file "-" as well.
  const QvcarRun json = QvcarWithInput({"show", "--json", "-"}, speedy);
  EXPECT_NE(json.out.find("\n  \"file\": \"-\",\n"), std::string::npos) << json.out;
  EXPECT_EQ(json.status, 0);

  // Reading from standard input and writing to a file must give the same bytes as writing
  // Cars/speedy.car, apart from the date line.
  const QvcarRun write = QvcarWithInput({"write", "-", "-o", "out.car"}, speedy);
  EXPECT_EQ(write.status, 0);
  EXPECT_EQ(WithoutLine(ReadBytes(Path("out.car")), kDateLine),
            WithoutLine(Fixture("saved/speedy.car"), kDateLine));

  // A failure names the car "-".
  const QvcarRun failed = QvcarWithInput({"show", "-"}, Fixture("antislide_fails.car"));
  // A read failure prints the same message as for a named file, with "-" as the prefix.
  EXPECT_EQ(failed.err, "-: line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\n");
  EXPECT_EQ(failed.status, 1);
}

// "-o -" writes the saved bytes to standard output instead of creating a file named "-", which the
// check at the end of this block rules out.
TEST_F(StandardStreams, DashWritesTheCarToStandardOutput) {
  const QvcarRun written = Qvcar({"write", "Cars/speedy.car", "-o", "-"});
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(WithoutLine(written.out, kDateLine),
            WithoutLine(Fixture("saved/speedy.car"), kDateLine));
  EXPECT_FALSE(fs::exists(Path("-")));

  // The joined form --output=- works like -o -.
  const QvcarRun made = Qvcar({"new", "Oxtrel", "--output=-"});
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(WithoutLine(made.out, kDateLine), WithoutLine(Fixture("saved/oxtrel.car"), kDateLine));

  // From standard input to standard output, as a filter.
  const QvcarRun filter = QvcarWithInput({"write", "-", "-o", "-"}, Fixture("umlaut.car"));
  // Standard input to standard output, with no file on either side.
  EXPECT_EQ(filter.status, 0);
  EXPECT_EQ(WithoutLine(filter.out, kDateLine),
            WithoutLine(Fixture("saved/umlaut.car"), kDateLine));
}

// "./-" reaches the copied umlaut car, so it reports 320. A bare "-" still reads standard input,
// which holds speedy, so it reports 352,941176470588. The input text is the same in both runs, so
// only the name decides.
TEST_F(StandardStreams, AFileNamedDashIsReachedAsDotSlashDash) {
  fs::copy_file(Path("Cars/umlaut.car"), Path("-"));
  const QvcarRun file = QvcarWithInput({"check", "./-"}, Fixture("speedy.car"));
  EXPECT_EQ(file.out, "./-: ok  top speed 320\n");
  const QvcarRun input = QvcarWithInput({"check", "-"}, Fixture("speedy.car"));
  EXPECT_EQ(input.out, "-: ok  top speed 352,941176470588\n");

  // -o ./- writes the file named "-" and leaves standard output empty. The sixth line of the file
  // holds the car's name.
  const QvcarRun made = Qvcar({"new", "Oxtrel", "-o", "./-"});
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(made.out, "");
  EXPECT_EQ(Line(ReadBytes(Path("-")), 6), "Oxtrel");
}

}  // namespace
}  // namespace qvtest
