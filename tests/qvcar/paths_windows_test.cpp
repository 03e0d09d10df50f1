// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar on Windows prints a path as the system writes it: its backslashes separate
// folders and stay single; only control characters are escaped. A car's texts keep
// their C escapes, a backslash in them included.

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

TEST_F(Paths, APathIsPrintedAsWindowsWritesIt) {
  const CommandCase cases[] = {
      {"a file",
       {"check", "Cars\\speedy.car"},
       0,
       "Cars\\speedy.car: ok  top speed 352,941176470588\n"},
      {"a folder's cars",
       {"check", ".\\Cars\\"},
       1,
       ".\\Cars\\acceleration_fails.car: line 10 (acceleration): 'Schnäll' ist kein gültiger "
       "Integerwert.\n"
       ".\\Cars\\antislide_fails.car: line 9 (antislide): 'fünf' ist kein gültiger "
       "Integerwert.\n"
       ".\\Cars\\speedy.car: ok  top speed 352,941176470588\n"
       ".\\Cars\\steering_fails.car: line 17 (steering): 'schnell' ist kein gültiger "
       "Gleitkommawert.\n"
       ".\\Cars\\umlaut.car: ok  top speed 320\n"},
      {"a failure names the output",
       {"write", "Cars\\speedy.car", "-o", "Nowhere\\out.car"},
       1,
       "",
       "Nowhere\\out.car: Ungültiger Dateiname.\n"},
  };
  ExpectRuns(cases);

  WriteBytes(Path("a.car"), "Car\r\nA\r\n  mask a\\b.png 0 0 32 32\r\nEnd\r\n");
  WriteBytes(Path("b.car"), "Car\r\nA\r\n  mask a.png 0 0 32 32\r\nEnd\r\n");
  const QvcarRun diff = Qvcar({"diff", "a.car", "b.car"});
  EXPECT_EQ(diff.out, "mask: \"a\\\\b.png\" -> \"a.png\"\n");
  EXPECT_EQ(diff.status, 1);
}

}  // namespace
}  // namespace qvtest
