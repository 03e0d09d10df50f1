// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar set: values typed into the fields of many cars, left and saved as the editor
// does; the refusals that keep a car as it was.

#include <filesystem>
#include <map>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

constexpr int kDateLine = 3;

// The bytes of every file below `folder`, to tell that a run wrote nothing.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) contents[entry.path().string()] = ReadBytes(entry.path());
  }
  return contents;
}

// The editor writes what it shows after the leave pass: a typed 0,75 goes out as 0.75,
// and every other line of each car stays as Save Car writes it, its author included.
TEST_F(Set, SetTypesTheValuesIntoEveryCarAndSavesItAsTheEditorDoes) {
  ASSERT_EQ(Qvcar({"new", "Glannet", "-o", "Cars/glannet.car", "--author", "Me"}).status, 0);
  const char* cars[] = {"Cars/speedy.car", "Cars/umlaut.car", "Cars/glannet.car"};
  std::map<std::string, std::string> saved;  // each car as write saves it
  for (const char* car : cars) {
    ASSERT_EQ(Qvcar({"write", car, "-o", "saved.car"}).status, 0);
    saved[car] = ReadBytes(Path("saved.car"));
  }

  const QvcarRun run = Qvcar({"set", "viscosity=0,75", "grip=300", "enginesample=v 8.wav",
                              "--in-place", cars[0], cars[1], cars[2]});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  for (const char* car : cars) {
    SCOPED_TRACE(car);
    const std::string written = ReadBytes(Path(car));
    std::string want = saved[car];
    for (const auto& [key, line] : {std::pair{"viscosity", "  viscosity 0.75"},
                                    {"grip", "  grip 300"},
                                    {"enginesample", "  enginesample v 8.wav"}}) {
      const size_t at = want.find(std::string("\r\n  ") + key + " ") + 2;
      want = want.substr(0, at) + line + want.substr(want.find("\r\n", at));
    }
    EXPECT_EQ(WithoutLine(written, kDateLine), WithoutLine(want, kDateLine));
    EXPECT_EQ(Qvcar({"check", "--strict", car}).status, 0);
  }
  EXPECT_EQ(Line(ReadBytes(Path(cars[1])), 2), "# Author: Somebody");

  // The lines with several values, the flags, the name and the author; -o leaves the
  // car itself alone.
  const std::string before = ReadBytes(Path(cars[0]));
  const QvcarRun many =
      Qvcar({"set", "mask=m.png 1 2 3 4", "image=i.png 5 6 7 8 1,5", "tire=1 2 3,5 4",
             "antislide=6", "name=Neuer Wagen", "author=Jörg", "-o", "out.car", cars[0]});
  EXPECT_EQ(many.status, 0) << many.err;
  EXPECT_EQ(ReadBytes(Path(cars[0])), before);
  const std::string out = ReadBytes(Path("out.car"));
  EXPECT_EQ(Line(out, 2), "# Author: J\xF6rg");
  EXPECT_EQ(Line(out, 6), "Neuer Wagen");
  for (const char* line : {"  antislide 6\r\n", "  mask m.png 1 2 3 4\r\n",
                           "  image i.png 5 6 7 8 1.5\r\n", "  tire 1 2\r\n  tire 3.5 4\r\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line;
  }
}

TEST_F(Set, SetRefusesAWrongCommandLineAndWritesNothing) {
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"set", "gripp=300", "--in-place", "Cars/speedy.car"},
       "unknown key 'gripp'; the keys are name, author, antislide, acceleration, "
       "enginefriction, viscosity, nonslidesector, slidebraking, slidedeceleration, braking, "
       "steering, elasticity, grip, weight, mask, image, tire, enginesample"},
      {{"set", "Grip=300", "--in-place", "Cars/speedy.car"}, "unknown key 'Grip'; the keys are "},
      {{"set", "=300", "--in-place", "Cars/speedy.car"}, "'=300' is no KEY=VALUE assignment"},
      {{"set", "grip=1", "grip=2", "--in-place", "Cars/speedy.car"}, "grip is given twice"},
      {{"set", "mask=a.png 1 2 3", "--in-place", "Cars/speedy.car"},
       "mask takes 5 values separated by single blanks, none of them empty"},
      {{"set", "tire=1  2 3 4", "--in-place", "Cars/speedy.car"},
       "tire takes 4 values separated by single blanks, none of them empty"},
      {{"set", "antislide=8", "--in-place", "Cars/speedy.car"}, "antislide takes a number "},
      {{"set", "name=A\r\nEnd", "--in-place", "Cars/speedy.car"},
       "name must not hold a line break or Ctrl-Z: they end a line in a car file"},
      {{"set", "author=A", "--author", "B", "--in-place", "Cars/speedy.car"},
       "the author is given twice: --author and author="},
      {{"set", "grip=1", "--in-place", "Cars/speedy.car", "weight=2"},
       "'weight=2' comes after a car: assignments come first, and a car whose path holds '=' "
       "goes after --"},
      {{"set", "grip=1", "-o", "out.car", "Cars/speedy.car", "Cars/umlaut.car"},
       "set -o takes exactly one car"},
      {{"set", "grip=1", "Cars/speedy.car"}, "set needs -o OUT or --in-place"},
      {{"set", "grip=1", "weight=2", "--in-place"}, "set needs a car after the assignments"},
      {{"set", "--in-place", "Cars/speedy.car", "Cars/umlaut.car"},
       "set needs KEY=VALUE before the cars"},
      // A good car before a wrong one: nothing is written at all.
      {{"set", "grip=1", "--in-place", "Cars/umlaut.car", "Cars/speedy.car", "x=1"},
       "'x=1' comes after a car"},
  };
  const auto before = Contents(dir_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const QvcarRun run = Qvcar(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with(std::string("qvcar: ") + c.problem)) << run.err;
    EXPECT_EQ(Contents(dir_), before);
  }
}

// One car whose values the leave pass refuses is left as it was and named with the
// key; the cars after it are still done.
TEST_F(Set, SetLeavesACarWhoseValuesFailAndDoesTheOthers) {
  const std::string steering = ReadBytes(Path("Cars/steering_fails.car"));
  const QvcarRun run =
      Qvcar({"set", "grip=300", "--in-place", "Cars/steering_fails.car", "Cars/speedy.car"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kSteeringFailsNotWritten);
  EXPECT_EQ(ReadBytes(Path("Cars/steering_fails.car")), steering);
  EXPECT_NE(ReadBytes(Path("Cars/speedy.car")).find("\r\n  grip 300\r\n"), std::string::npos);

  // A value from the command line has no line; a value that mends the car lets it pass.
  const std::string speedy = ReadBytes(Path("Cars/speedy.car"));
  const QvcarRun typed = Qvcar({"set", "viscosity=0,,3", "--in-place", "Cars/speedy.car"});
  EXPECT_EQ(typed.status, 1);
  EXPECT_EQ(typed.err,
            "Cars/speedy.car: viscosity: '0,,3' ist kein gültiger Gleitkommawert.\n"
            "Cars/speedy.car: not written (--force writes it anyway)\n");
  EXPECT_EQ(ReadBytes(Path("Cars/speedy.car")), speedy);
  EXPECT_EQ(Qvcar({"set", "steering=3", "--in-place", "Cars/steering_fails.car"}).status, 0);
  EXPECT_NE(ReadBytes(Path("Cars/steering_fails.car")).find("\r\n  steering 3\r\n"),
            std::string::npos);

  // Forced, the car is saved as the window holds it, and the failure still tells.
  const QvcarRun forced =
      Qvcar({"set", "viscosity=0,,3", "--force", "--in-place", "Cars/speedy.car"});
  EXPECT_EQ(forced.status, 1);
  EXPECT_NE(ReadBytes(Path("Cars/speedy.car")).find("\r\n  viscosity 0..3\r\n"), std::string::npos);
}

TEST_F(Set, SetTakesACarWithEqualsInItsPathAfterTheOptionsEnd) {
  fs::copy_file(Path("Cars/speedy.car"), Path("a=b.car"));
  const QvcarRun run = Qvcar({"set", "grip=70", "--in-place", "--", "a=b.car"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadBytes(Path("a=b.car")).find("\r\n  grip 70\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qvtest
