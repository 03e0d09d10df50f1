// qvcar show: the fields as the window holds them after loading, as text and as JSON.

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

TEST_F(QvcarTest, ShowPrintsWhatTheWindowShows) {
  const CommandCase cases[] = {
      // Windows-1252 name, description and file names in UTF-8; commas after the leave
      // pass in the five decimal parameters only; the empty last description line.
      {"a car that loads, as text", {"show", "Cars/umlaut.car"}, 0, Fixture("shown/umlaut.txt")},
      // The pass stopped at steering: elasticity keeps its point, it and the two after
      // it keep the positions of the window's start (Glannet), and the error follows.
      {"a failed leave pass, as JSON",
       {"show", "Cars/steering_fails.car", "--json"},
       1,
       Fixture("shown/steering_fails.json")},
      {"a failed read shows only the message",
       {"show", "Cars/antislide_fails.car"},
       1,
       "Cars/antislide_fails.car: 'fünf' ist kein gültiger Integerwert.\n"},
      {"a failed read as JSON",
       {"show", "--json", "Cars/antislide_fails.car"},
       1,
       "{\n  \"error\": \"'fünf' ist kein gültiger Integerwert.\"\n}\n"},
  };
  for (const CommandCase& c : cases) ASSERT_FALSE(c.out.empty()) << c.what << ": fixture missing";
  ExpectRuns(cases);
}

TEST_F(QvcarTest, ShowJsonEscapesWhatJsonMust) {
  WriteBytes(Path("odd.car"), std::string("Car\r\nA \"q\" \\ \x01\t\0z\r\nEnd\r\n", 20));
  const QvcarRun run = Qvcar({"show", "--json", "odd.car"});
  EXPECT_NE(run.out.find("\"name\": \"A \\\"q\\\" \\\\ \\u0001\\u0009\\u0000z\","),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace qvtest
