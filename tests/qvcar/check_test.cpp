// qvcar check: one line per car, the editor's messages, the exit status.

#include <filesystem>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

const char kAccelerationFails[] =
    "Cars/acceleration_fails.car: 'Schnäll' ist kein gültiger Integerwert.\n";
const char kAntislideFails[] = "Cars/antislide_fails.car: 'fünf' ist kein gültiger Integerwert.\n";
const char kSpeedyOk[] = "Cars/speedy.car: ok  top speed 352,941176470588\n";
const char kSteeringFails[] =
    "Cars/steering_fails.car: 'schnell' ist kein gültiger Gleitkommawert.\n";
const char kUmlautOk[] = "Cars/umlaut.car: ok  top speed 320\n";

TEST_F(QvcarTest, CheckReportsEveryCarWithTheEditorsMessage) {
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
  fs::create_directory(Path("Cars/more"));
  fs::copy_file(Path("Cars/speedy.car"), Path("Cars/more/speedy.car"));
  ExpectRuns(cases);
}

TEST_F(QvcarTest, CheckOfAFolderTakesOnlyItsVisibleCarFiles) {
  const fs::path folder = Path("Only");
  fs::create_directory(folder);
  fs::copy_file(Path("Cars/speedy.car"), folder / "b.car");
  fs::copy_file(Path("Cars/umlaut.car"), folder / "a.car");
  fs::copy_file(Path("Cars/steering_fails.car"), folder / "notes.txt");
  fs::copy_file(Path("Cars/steering_fails.car"), folder / ".hidden.car");
  fs::copy_file(Path("Cars/steering_fails.car"), folder / "upper.CAR");
  const QvcarRun run = Qvcar({"check", "Only"});
  EXPECT_EQ(run.out,
            "Only/a.car: ok  top speed 320\n"
            "Only/b.car: ok  top speed 352,941176470588\n");
  EXPECT_EQ(run.status, 0);

  fs::create_directory(Path("Empty"));
  const QvcarRun empty = Qvcar({"check", "Empty"});
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.status, 0);
}

}  // namespace
}  // namespace qvtest
