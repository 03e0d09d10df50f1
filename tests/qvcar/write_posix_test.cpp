// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar write on POSIX: through a symbolic link, the date line under LC_TIME, and a
// car another program holds locked.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

constexpr int kDateLine = 3;

TEST_F(Write, WriteReplacesItsInputOnlyWhenAskedTo) {
  const std::string before = ReadBytes(Path("Cars/speedy.car"));
  fs::create_symlink("Cars/speedy.car", Path("link.car"));
  for (const char* out : {"Cars/speedy.car", "link.car", "Cars/../Cars/speedy.car"}) {
    SCOPED_TRACE(out);
    const QvcarRun refused = Qvcar({"write", "Cars/speedy.car", "-o", out});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, std::string("qvcar: '") + out +
                               "' is the car being read; give --in-place to replace it\n"
                               "Try 'qvcar --help' for more information.\n");
    EXPECT_EQ(ReadBytes(Path("Cars/speedy.car")), before);
  }

  const QvcarRun inPlace = Qvcar({"write", "Cars/speedy.car", "--in-place"});
  EXPECT_EQ(inPlace.status, 0);
  EXPECT_EQ(WithoutLine(ReadBytes(Path("Cars/speedy.car")), kDateLine),
            WithoutLine(Fixture("saved/speedy.car"), kDateLine));
}

TEST_F(Write, TheDateLineFollowsTheLocalesTimeFormatAlone) {
  const struct {
    const char* locale;
    const char* dateLine;
  } cases[] = {
      // Where the locale has no date format of its own: M/d/yy, 12-hour clock.
      {"C.UTF-8", R"(# Generated at: \d{1,2}/\d{1,2}/\d\d \d{1,2}:\d\d:\d\d [ap]m)"},
      {"de_DE.UTF-8", R"(# Generated at: \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    if (std::string(c.locale) != "C.UTF-8" && std::setlocale(LC_TIME, c.locale) == nullptr) {
      std::printf("  skipped %s: the locale is not installed\n", c.locale);
      continue;
    }
    std::setlocale(LC_TIME, "C");
    fs::remove(Path("out.car"));
    const QvcarRun run =
        Qvcar({"write", "Cars/umlaut.car", "-o", "out.car"}, {std::string("LC_ALL=") + c.locale});
    EXPECT_EQ(run.status, 0);
    const std::string written = ReadBytes(Path("out.car"));
    EXPECT_TRUE(std::regex_match(Line(written, kDateLine), std::regex(c.dateLine)))
        << Line(written, kDateLine);
    // Nothing else follows the locale: the decimal values keep their points.
    EXPECT_EQ(WithoutLine(written, kDateLine), WithoutLine(Fixture("saved/umlaut.car"), kDateLine));
  }
}

// Where the editor says "E/A-Fehler N", qvcar adds the system's words for N; the other
// rows of the file error table stay as the editor has them.
TEST_F(SystemErrors, AnInputOutputErrorNamesTheSystemsWords) {
  const char kFull[] = "E/A-Fehler 28 (No space left on device)\n";
  const QvcarRun device = Qvcar({"new", "Oxtrel", "-o", "/dev/full"});
  EXPECT_EQ(device.err, std::string("/dev/full: ") + kFull);
  EXPECT_EQ(device.status, 1);

  const QvcarRun standardOutput = RunQvcar({"write", "Cars/speedy.car", "-o", "-"}, dir_, {},
                                           {.input = "", .output = "/dev/full"});
  EXPECT_EQ(standardOutput.err, std::string("-: ") + kFull);
  EXPECT_EQ(standardOutput.status, 1);

  // Standard output full while check reports: its own message, with the same words.
  const QvcarRun report =
      RunQvcar({"check", "Cars/speedy.car"}, dir_, {}, {.input = "", .output = "/dev/full"});
  EXPECT_EQ(report.err, "qvcar: the results could not be written: No space left on device\n");
  EXPECT_EQ(report.status, 1);

  const QvcarRun denied = Qvcar({"write", "Cars/speedy.car", "-o", "Cars"});
  EXPECT_EQ(denied.err, "Cars: Dateizugriff verweigert.\n");
}

// Another program holding the car locked: write --in-place gives up after a few
// seconds with a message naming the car, and the car stays as it was.
TEST_F(Write, WriteInPlaceGivesUpOnALockHeldElsewhere) {
  const std::string car = Path("Cars/speedy.car").string();
  const std::string before = ReadBytes(car);
  const int fd = ::open(car.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // this process is the other program for qvcar
  const QvcarRun run = Qvcar({"write", "Cars/speedy.car", "--in-place"});
  ::close(fd);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Cars/speedy.car: E/A-Fehler 11. Another program keeps 'Cars/speedy.car' locked; try "
            "again when it is done (Resource temporarily unavailable)\n");
  EXPECT_EQ(ReadBytes(car), before);
}

}  // namespace
}  // namespace qvtest
