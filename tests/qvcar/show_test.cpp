// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar show: the fields as the window holds them after loading, as text and as JSON.

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

const char kAntislideFails[] =
    "Cars/antislide_fails.car: line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\n";

TEST_F(Show, ShowPrintsWhatTheWindowShows) {
  const CommandCase cases[] = {
      // Windows-1252 name, description and file names in UTF-8; commas after the leave
      // pass in the five decimal parameters only; the empty last description line; the
      // byte 0x81, which the code page leaves to a C1 control, escaped.
      {"a car that loads, as text", {"show", "Cars/umlaut.car"}, 0, Fixture("shown/umlaut.txt")},
      // The pass stopped at steering: elasticity, grip and weight keep the positions of
      // the window's start (Glannet), and the error follows. The values are the texts as
      // the file holds them, with points.
      {"a failed leave pass, as JSON",
       {"show", "Cars/steering_fails.car", "--json"},
       1,
       Fixture("shown/steering_fails.json"),
       "Cars/steering_fails.car: line 17 (steering): 'schnell' ist kein gültiger "
       "Gleitkommawert.\n"},
      {"a failed read shows only the message, on standard error",
       {"show", "Cars/antislide_fails.car"},
       1,
       "",
       kAntislideFails},
      {"a failed read as JSON: the file and the message",
       {"show", "--json", "Cars/antislide_fails.car"},
       1,
       "{\n  \"version\": 1,\n  \"file\": \"Cars/antislide_fails.car\",\n"
       "  \"error\": \"line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\"\n}\n",
       kAntislideFails},
  };
  for (const char* fixture : {"shown/umlaut.txt", "shown/steering_fails.json"}) {
    ASSERT_FALSE(Fixture(fixture).empty()) << fixture << ": fixture missing";
  }
  ExpectRuns(cases);
}

TEST_F(Json, ShowJsonEscapesWhatJsonMust) {
  WriteBytes(Path("odd.car"), std::string("Car\r\nA \"q\" \\ \x01\t\0z\r\nEnd\r\n", 20));
  const QvcarRun run = Qvcar({"show", "--json", "odd.car"});
  EXPECT_NE(run.out.find("\"name\": \"A \\\"q\\\" \\\\ \\u0001\\u0009\\u0000z\","),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace qvtest
