// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar check: one line per car, the editor's messages, the exit status.

#include <filesystem>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

// Each constant is the whole output line for one car, so a case that checks several cars joins
// them in the order the cars are reported.
const char kAccelerationFails[] =
    "Cars/acceleration_fails.car: line 10 (acceleration): 'Schnäll' ist kein gültiger "
    "Integerwert.\n";
const char kAntislideFails[] =
    "Cars/antislide_fails.car: line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\n";
// The top speed is printed with a comma as its decimal separator, and whole speeds such as 320
// with no fraction at all.
const char kSpeedyOk[] = "Cars/speedy.car: ok  top speed 352,941176470588\n";
const char kSteeringFails[] =
    "Cars/steering_fails.car: line 17 (steering): 'schnell' ist kein gültiger Gleitkommawert.\n";
const char kUmlautOk[] = "Cars/umlaut.car: ok  top speed 320\n";

TEST_F(Check, CheckReportsEveryCarWithTheEditorsMessage) {
  // Each case is a label, the arguments, the wanted exit status and the wanted standard output,
  // and ExpectRuns runs every one of them. The folder case exits 1 because three of its five cars
  // fail. A folder on the path that does not exist gets a different message from a file that does
  // not exist.
  const CommandCase cases[] = {
      {"a car that loads", {"check", "Cars/speedy.car"}, 0, kSpeedyOk},
      {"several that load, in the order given",
       {"check", "Cars/umlaut.car", "Cars/speedy.car"},
       0,
       std::string(kUmlautOk) + kSpeedyOk},
      {"the reader fails: the quoted text decoded from Windows-1252",
       {"check", "Cars/antislide_fails.car"},
       1,
       kAntislideFails},
      {"the leave pass fails", {"check", "Cars/steering_fails.car"}, 1, kSteeringFails},
      {"one failure among good cars fails the run",
       {"check", "Cars/speedy.car", "Cars/acceleration_fails.car", "Cars/umlaut.car"},
       1,
       std::string(kSpeedyOk) + kAccelerationFails + kUmlautOk},
      {"a file that does not exist",
       {"check", "Cars/gone.car"},
       1,
       "Cars/gone.car: Datei nicht gefunden.\n"},
      {"a folder on the way that does not exist",
       {"check", "Nowhere/gone.car"},
       1,
       "Nowhere/gone.car: Ungültiger Dateiname.\n"},
      {"a folder: its *.car files by name, not its subfolder",
       {"check", "Cars"},
       1,
       std::string(kAccelerationFails) + kAntislideFails + kSpeedyOk + kSteeringFails + kUmlautOk},
      {"a folder named with its slash",
       {"check", "Cars/more/"},
       0,
       "Cars/more/speedy.car: ok  top speed 352,941176470588\n"},
  };
  // The subfolder is made after the cases are declared but before they run. That way the folder
  // case shows that a subfolder is not entered, and the trailing-slash case has a car to find.
  fs::create_directory(Path("Cars/more"));
  fs::copy_file(Path("Cars/speedy.car"), Path("Cars/more/speedy.car"));
  ExpectRuns(cases);
}

TEST_F(Paths, CheckOfAFolderTakesOnlyItsVisibleCarFiles) {
  const fs::path folder = Path("Only");
  fs::create_directory(folder);
  fs::copy_file(Path("Cars/speedy.car"), folder / "b.car");
  fs::copy_file(Path("Cars/umlaut.car"), folder / "a.car");
  fs::copy_file(Path("Cars/speedy.car"), folder / "UPPER.CAR");  // a name from Windows
  fs::copy_file(Path("Cars/steering_fails.car"), folder / "notes.txt");
  fs::copy_file(Path("Cars/steering_fails.car"), folder / ".hidden.car");
  fs::create_directory(folder / "old.car");  // a folder, whatever its name
  // UPPER.CAR comes before a.car because names compare byte by byte, and 'U' (0x55) is below 'a'
  // (0x61). The .CAR extension is matched in any case. notes.txt, the dot-file and the folder
  // old.car are all left out.
  const QvcarRun run = Qvcar({"check", "Only"});
  EXPECT_EQ(run.out,
            "Only/UPPER.CAR: ok  top speed 352,941176470588\n"
            "Only/a.car: ok  top speed 320\n"
            "Only/b.car: ok  top speed 352,941176470588\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);

  // Nothing to check is told, and is no failure.
  fs::create_directory(Path("Empty"));
  // A folder named sub.car is no car file, so Empty holds none. The notice goes to standard error,
  // the next operand is still checked, and the run exits 0.
  fs::create_directory(Path("Empty/sub.car"));
  const QvcarRun empty = Qvcar({"check", "Empty", "Cars/umlaut.car"});
  EXPECT_EQ(empty.out, "Cars/umlaut.car: ok  top speed 320\n");
  EXPECT_EQ(empty.err, "qvcar: Empty: no .car files\n");
  EXPECT_EQ(empty.status, 0);
}

// The reader takes any file, and an empty file, random bytes or a text of another
// kind load as the starting car untouched: check finds no line of a car in them.
TEST_F(Check, CheckFailsAFileThatIsNoCar) {
  std::string randomBytes;
  // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, give the same 4096 bytes on
  // every run. Only the top byte of each state is kept.
  for (uint32_t x = 12345, i = 0; i < 4096; ++i) {
    x = x * 1103515245 + 12345;
    randomBytes += static_cast<char>(x >> 24);
  }
  const struct {
    const char* what;
    std::string bytes;
  } noCars[] = {
      {"an empty file", ""},
      {"random bytes", randomBytes},
      {"a password file",
       "root:x:0:0:root:/root:/bin/bash\nbin:x:2:2:bin:/bin:/usr/sbin/nologin\n"},
      {"keys not at a line's start, or in another case", " Car\r\ncar\r\n  Grip 5\r\n end\r\n"},
      {"a car after a Ctrl-Z, which ends the file",
       "\x1a"
       "Car\r\nA\r\nEnd\r\n"},
  };
  // Every case must give the same "not a car" line, nothing on standard error and status 1. A
  // leading blank, a lowercase "car", a capital "Grip" or text after a Ctrl-Z never counts as a
  // key.
  for (const auto& c : noCars) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path("file.car"), c.bytes);
    const QvcarRun run = Qvcar({"check", "file.car"});
    EXPECT_EQ(run.out, "file.car: not a car: no line has a key of the car format or \"End\"\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
  }

  // One line of the format is enough: "End" alone is the starting car, completed.
  WriteBytes(Path("end.car"), "End\r\n");
  // "End" alone is one line of the format, so this file passes and reports the starting car's own
  // top speed.
  EXPECT_EQ(Qvcar({"check", "end.car"}).out, "end.car: ok  top speed 293,333333333333\n");
}

// Warnings go to standard error and leave the car ok; --strict makes them failures.
TEST_F(Check, CheckWarnsOfWhatTheReaderPassedOver) {
  // The warnings are listed in the order they are printed. The "a key twice, and a third time"
  // case wants one warning only, so a repeated key is told once, naming its first line.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> warnings;
  } cases[] = {
      {"no End line",
       "Car\r\nA\r\n  grip 5\r\n",
       {"line 3: no \"End\" line: the car is read to the end of the file"}},
      {"a key twice, and a third time",
       "Car\r\nA\r\n  grip 5\r\n  grip 6\r\n  grip 7\r\nEnd\r\n",
       {"line 4: a second \"grip\" line (the first is line 3); the later one counts"}},
      {"two keys twice",
       "Car\r\nA\r\n  description 0\r\n  mask a 1 2 3 4\r\n  description 0\r\n"
       "  mask b 1 2 3 4\r\nEnd\r\n",
       {"line 5: a second \"description\" line (the first is line 3); the later one counts",
        "line 6: a second \"mask\" line (the first is line 4); the later one counts"}},
      {"a description count past the end, and so no End",
       "Car\r\nA\r\n  description 3\r\n    one\r\n",
       {"line 3: the description count 3 runs past the end of the file (1 line follows)",
        "line 4: no \"End\" line: the car is read to the end of the file"}},
      {"mistyped keys: what the field holds instead, unless another line set it",
       "Car\r\nA\r\n  gripp 300\r\n\tViscosity 0.3\r\n  viscosity 0.5\r\n  Antislide 7\r\n"
       "  Mask m.png 1 2 3 4\r\n car\r\nend\r\n  colour red\r\nEnd\r\n",
       {"line 3: \"  gripp 300\" is no key of the car format; grip keeps Glannet's 20",
        "line 4: \"\\tViscosity 0.3\" is no key of the car format",
        "line 6: \"  Antislide 7\" is no key of the car format; the antislide flags stay off",
        "line 7: \"  Mask m.png 1 2 3 4\" is no key of the car format; mask keeps Glannet's",
        "line 8: \" car\" is no key of the car format",
        "line 9: \"end\" is no key of the car format",
        "line 10: \"  colour red\" is no key of the car format"}},
      {"a second car after End",
       "Car\r\nA\r\n  grip 1\r\nEnd\r\nCar\r\nB\r\n  grip 2\r\n",
       {"line 5: a second car begins after \"End\"; the reader stops at \"End\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path("w.car"), c.bytes);
    std::string err;
    // Each warning line is the file name, "warning: " and the text, so err is their exact
    // concatenation.
    for (const std::string& warning : c.warnings) err += "w.car: warning: " + warning + "\n";

    const QvcarRun run = Qvcar({"check", "w.car"});
    // Only the prefix is checked, since the top speed depends on what each case sets.
    EXPECT_TRUE(run.out.starts_with("w.car: ok  top speed ")) << run.out;
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.status, 0);

    // Under --strict the ok line becomes the count, singular only for one: two warnings give
    // "w.car: 2 warnings, a failure under --strict". The same warnings still go to standard error
    // and the status becomes 1.
    const size_t count = c.warnings.size();
    const QvcarRun strict = Qvcar({"check", "--strict", "w.car"});
    EXPECT_EQ(strict.out, "w.car: " + std::to_string(count) +
                              (count == 1 ? " warning" : " warnings") +
                              ", a failure under --strict\n");
    EXPECT_EQ(strict.err, err);
    EXPECT_EQ(strict.status, 1);
  }
}

// Lines the reader takes as values are no keys: a name, description lines and the
// second tire line may begin with one. Comments and empty lines are skipped by design,
// and nothing after a Ctrl-Z exists for the reader.
TEST_F(Check, CheckCountsOnlyTheKeysTheReaderActsOn) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"values that begin with a key",
       "Car\r\n  grip 1\r\n  description 2\r\n      grip 2\r\nEnd\r\n  grip 3\r\n"
       "  tire 1 2\r\n  tire 3 4\r\nEnd\r\n"},
      {"comments, blank lines and a Ctrl-Z's rest",
       "# my car\r\n\r\nCar\r\nA\r\n  # fast\r\n  grip 1\r\nEnd\r\n\x1a  gripp 2\r\n"},
      {"a car as the writer writes it", Fixture("saved/umlaut.car")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path("w.car"), c.bytes);
    // --strict combined with an empty standard error means any warning from these lines would fail
    // the case.
    const QvcarRun run = Qvcar({"check", "--strict", "w.car"});
    EXPECT_TRUE(run.out.starts_with("w.car: ok  top speed ")) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

// Control bytes from a car never reach the terminal raw; for those in a file name see
// check_posix_test.cpp.
TEST_F(TerminalEscapes, CheckAndShowEscapeControlBytes) {
  WriteBytes(Path("odd.car"), "  antislide \x1b[31mred\x9d\r\n");
  const QvcarRun check = Qvcar({"check", "odd.car"});
  EXPECT_EQ(check.out,
            "odd.car: line 1 (antislide): '\\033[31mred\\235' ist kein gültiger Integerwert.\n");
  EXPECT_EQ(check.status, 1);

  // The explicit length is needed for the NUL byte to stay in the string rather than end it.
  WriteBytes(Path("name.car"), std::string("Car\r\n\x1b[2J\0\\z\r\nEnd\r\n", 16));
  const QvcarRun show = Qvcar({"show", "name.car"});
  // show prints the name with ESC as \033, NUL as \000 and the backslash doubled, so the printed
  // text reads back unambiguously.
  EXPECT_TRUE(show.out.starts_with("name: \\033[2J\\000\\\\z\n")) << show.out;
  EXPECT_EQ(show.status, 0);
}

}  // namespace
}  // namespace qvtest
