// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar diff: the fields that differ between two loaded cars, and diff(1)'s exit
// statuses.

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

TEST_F(Diff, DiffListsTheFieldsThatDifferAndExitsAsDiffDoes) {
  WriteBytes(Path("a.car"), "Car\r\nA\r\n  description 1\r\n    one\r\n  grip 7\r\nEnd\r\n");
  WriteBytes(Path("b.car"),
             "Car\r\nB\r\n  description 2\r\n    one\r\n    tw\xF6\r\n  antislide 4\r\n"
             "  grip 7\r\n  viscosity 0.5\r\nEnd\r\n");
  WriteBytes(Path("c.car"), "Car\r\nA\r\n  description 1\r\n    one\r\n  grip 7,0\r\nEnd\r\n");
  const char kAntislideFails[] =
      "Cars/antislide_fails.car: line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\n";
  const CommandCase cases[] = {
      {"the same car: 0", {"diff", "a.car", "a.car"}, 0, ""},
      // Viscosity's comma and point are alike after the leave pass; a tire's are not.
      {"a car and the same car saved: 1",
       {"diff", "Cars/umlaut.car", "Cars/saved/umlaut.car"},
       1,
       "tire_y1x1: \"12,0\" -> \"12.0\"\n"
       "tire_y1x2: \"21,5\" -> \"21.5\"\n"},
      // Texts in quotes, counts and flags bare, a missing line as (none).
      {"name, a description line more, a flag, a value and the top speed",
       {"diff", "a.car", "b.car"},
       1,
       "name: \"A\" -> \"B\"\n"
       "description: 1 -> 2\n"
       "description 2: (none) -> \"twö\"\n"
       "antislide when braking: off -> on\n"
       "viscosity: \"0,75\" -> \"0,5\"\n"
       "top speed: \"293,333333333333\" -> \"440\"\n"},
      {"the other way round",
       {"diff", "b.car", "a.car"},
       1,
       "name: \"B\" -> \"A\"\n"
       "description: 2 -> 1\n"
       "description 2: \"twö\" -> (none)\n"
       "antislide when braking: on -> off\n"
       "viscosity: \"0,5\" -> \"0,75\"\n"
       "top speed: \"440\" -> \"293,333333333333\"\n"},
      {"a failed leave pass is trouble: 2, its car compared as it stands",
       {"diff", "a.car", "c.car"},
       2,
       "grip: \"7\" -> \"7,0\"\n",
       "c.car: line 5 (grip): '7,0' ist kein gültiger Integerwert.\n"},
      {"a failed read leaves nothing to compare: 2",
       {"diff", "Cars/antislide_fails.car", "a.car"},
       2,
       "",
       kAntislideFails},
      {"a file that cannot be read: 2, after the other's failure too",
       {"diff", "gone.car", "Cars/antislide_fails.car"},
       2,
       "",
       std::string("gone.car: Datei nicht gefunden.\n") + kAntislideFails},
  };
  std::filesystem::create_directory(Path("Cars/saved"));
  WriteBytes(Path("Cars/saved/umlaut.car"), Fixture("saved/umlaut.car"));
  ExpectRuns(cases);
}

// Quotes, backslashes and control bytes in a text are escaped as in C, so a value
// reads back unambiguously and nothing from a car drives the terminal.
TEST_F(TerminalEscapes, DiffEscapesWhatWouldBeAmbiguousOrDriveTheTerminal) {
  WriteBytes(Path("plain.car"), "Car\r\nA\r\nEnd\r\n");
  // Quote, backslash, ESC, NUL, tab, DEL, a byte Windows-1252 leaves to C1 controls,
  // and a letter; the reader ends a line at LF, so none is in the name.
  const char kName[] = "A\" -> \"B\\\x1b[2J\0\t\x7f\x81\xE9";
  WriteBytes(Path("odd.car"), "Car\r\n" + std::string(kName, sizeof kName - 1) + "\r\nEnd\r\n");
  const QvcarRun run = Qvcar({"diff", "plain.car", "odd.car"});
  EXPECT_EQ(run.out, "name: \"A\" -> \"A\\\" -> \\\"B\\\\\\033[2J\\000\\t\\177\\201é\"\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace qvtest
