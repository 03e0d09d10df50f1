// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar write and qvcar new: the bytes Save Car writes, the refusals and failures.

#include <filesystem>
#include <regex>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

constexpr int kDateLine = 3;

TEST_F(Write, WriteSavesWhatSaveCarSavesAfterTheLoad) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string err;
    const char* written;  // the file to compare out.car with; nullptr: none written
  } cases[] = {
      {"points in the file, a blank at a line's end",
       {"write", "Cars/speedy.car", "-o", "out.car"},
       0,
       "",
       "saved/speedy.car"},
      // Commas in viscosity and a tire go out as points; Windows-1252 bytes unchanged.
      {"Windows-1252 and commas",
       {"write", "-o", "out.car", "Cars/umlaut.car"},
       0,
       "",
       "saved/umlaut.car"},
      {"a failed leave pass: written as the window holds it",
       {"write", "Cars/steering_fails.car", "--output=out.car"},
       1,
       "Cars/steering_fails.car: line 17 (steering): 'schnell' ist kein gültiger Gleitkommawert.\n",
       "saved/steering_fails.car"},
      {"a leave pass that fails at once keeps viscosity's point",
       {"write", "Cars/acceleration_fails.car", "-oout.car"},
       1,
       "Cars/acceleration_fails.car: line 10 (acceleration): 'Schnäll' ist kein gültiger "
       "Integerwert.\n",
       "saved/acceleration_fails.car"},
      {"a failed read writes nothing",
       {"write", "Cars/antislide_fails.car", "-o", "out.car"},
       1,
       "Cars/antislide_fails.car: line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\n",
       nullptr},
      {"a folder on the output's way that does not exist",
       {"write", "Cars/speedy.car", "-o", "Nowhere/out.car"},
       1,
       "Nowhere/out.car: Ungültiger Dateiname.\n",
       nullptr},
      {"the output is a folder",
       {"write", "Cars/speedy.car", "-o", "Cars"},
       1,
       "Cars: Dateizugriff verweigert.\n",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path("out.car"));
    const QvcarRun run = Qvcar(c.args);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
    if (c.written == nullptr) {
      EXPECT_FALSE(fs::exists(Path("out.car")));
      continue;
    }
    const std::string want = Fixture(c.written);
    ASSERT_FALSE(want.empty()) << "fixture missing";
    EXPECT_EQ(WithoutLine(ReadBytes(Path("out.car")), kDateLine), WithoutLine(want, kDateLine));
  }
}

// What the reader cannot read faithfully would become another car when written back:
// a text that is no car turns into Glannet, a hand-edit slip loses its value. Such a
// file is not written, in place or elsewhere, unless forced.
TEST_F(Write, WriteRefusesWhatItCannotReadFaithfully) {
  const struct {
    const char* what;
    std::string bytes;
    std::string reason;  // what standard error says, after the file's name
  } cases[] = {
      {"no car", "readme\r\n",
       ": not written: not a car: no line has a key of the car format or \"End\" (--force "
       "writes it anyway)\n"},
      {"a description count past the end",
       "Car\r\nA\r\n  description 5\r\n    one\r\n  grip 300\r\nEnd\r\n",
       ": warning: line 3: the description count 5 runs past the end of the file (3 lines "
       "follow)\nf.car: warning: line 6: no \"End\" line: the car is read to the end of the "
       "file\nf.car: not written: the warnings tell what the reader passed over (--force "
       "writes it anyway)\n"},
      {"a mistyped key", "Car\r\nA\r\n  gripp 300\r\nEnd\r\n",
       ": warning: line 3: \"  gripp 300\" is no key of the car format; grip keeps Glannet's "
       "20\nf.car: not written: the warnings tell what the reader passed over (--force writes "
       "it anyway)\n"},
  };
  for (const auto& c : cases) {
    for (const bool inPlace : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (inPlace ? ", in place" : ", -o"));
      WriteBytes(Path("f.car"), c.bytes);
      fs::remove(Path("out.car"));
      const std::vector<std::string> args =
          inPlace ? std::vector<std::string>{"write", "f.car", "--in-place"}
                  : std::vector<std::string>{"write", "f.car", "-o", "out.car"};
      const QvcarRun run = Qvcar(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "f.car" + c.reason);
      EXPECT_EQ(ReadBytes(Path("f.car")), c.bytes);
      EXPECT_FALSE(fs::exists(Path("out.car")));

      std::vector<std::string> forced = args;
      forced.push_back("--force");
      EXPECT_EQ(Qvcar(forced).status, 0);
      EXPECT_NE(ReadBytes(Path(inPlace ? "f.car" : "out.car")), c.bytes);
    }
  }

  // A car whose leave pass fails is not replaced by what the window would save, but
  // still written elsewhere, as before; forced in place, it is written with status 1.
  const std::string steering = ReadBytes(Path("Cars/steering_fails.car"));
  const QvcarRun inPlace = Qvcar({"write", "Cars/steering_fails.car", "--in-place"});
  EXPECT_EQ(inPlace.status, 1);
  EXPECT_EQ(inPlace.err, kSteeringFailsNotWritten);
  EXPECT_EQ(ReadBytes(Path("Cars/steering_fails.car")), steering);
  EXPECT_EQ(Qvcar({"write", "Cars/steering_fails.car", "--in-place", "--force"}).status, 1);
  EXPECT_EQ(WithoutLine(ReadBytes(Path("Cars/steering_fails.car")), kDateLine),
            WithoutLine(Fixture("saved/steering_fails.car"), kDateLine));
}

// A rewrite keeps what the file says of itself, so that a folder under version control
// changes only where a car did.
TEST_F(Write, WriteKeepsTheFilesAuthorAndDatesBySourceDateEpoch) {
  const std::string car = "# Author: J\xF6rg \x80 \r\nCar\r\nA\r\nEnd\r\n";
  WriteBytes(Path("a.car"), car);
  ASSERT_EQ(Qvcar({"write", "a.car", "-o", "out.car"}).status, 0);
  EXPECT_EQ(Line(ReadBytes(Path("out.car")), 2), "# Author: J\xF6rg \x80 ");
  ASSERT_EQ(Qvcar({"write", "a.car", "-o", "out.car", "--author", "Me"}).status, 0);
  EXPECT_EQ(Line(ReadBytes(Path("out.car")), 2), "# Author: Me");
  WriteBytes(Path("b.car"), "Car\r\nB\r\nEnd\r\n");
  ASSERT_EQ(Qvcar({"write", "b.car", "-o", "out.car"}).status, 0);
  EXPECT_EQ(Line(ReadBytes(Path("out.car")), 2), "# Author: Unknown");

  // 2001-09-09 01:46:40 UTC, whatever the time zone; the same bytes every time.
  const std::vector<std::string> epoch = {"SOURCE_DATE_EPOCH=1000000000", "TZ=Asia/Tokyo"};
  ASSERT_EQ(Qvcar({"write", "Cars/speedy.car", "-o", "one.car"}, epoch).status, 0);
  ASSERT_EQ(Qvcar({"set", "grip=1", "--in-place", "one.car"}, epoch).status, 0);
  ASSERT_EQ(Qvcar({"set", "grip=260", "--in-place", "one.car"}, epoch).status, 0);
  ASSERT_EQ(Qvcar({"write", "Cars/speedy.car", "-o", "two.car"}, epoch).status, 0);
  // In the region's format: "9/9/01 1:46:40 am" here, "9/9/2001 1:46:40 AM" on an
  // American Windows.
  const std::string dateLine = Line(ReadBytes(Path("one.car")), kDateLine);
  EXPECT_TRUE(std::regex_match(
      dateLine, std::regex(R"(# Generated at: 0?9\D0?9\D(20)?01 0?1:46:40( am| AM)?)")))
      << dateLine;
  EXPECT_EQ(ReadBytes(Path("one.car")), ReadBytes(Path("two.car")));

  for (const char* wrong : {"", "soon", "-1", "1e9", "253402300800"}) {
    SCOPED_TRACE(wrong);
    const QvcarRun run = Qvcar({"write", "Cars/speedy.car", "-o", "three.car"},
                               {std::string("SOURCE_DATE_EPOCH=") + wrong});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("qvcar: SOURCE_DATE_EPOCH must be a whole number")) << run.err;
    EXPECT_FALSE(fs::exists(Path("three.car")));
  }
}

TEST_F(Paths, WriteRefusesASecondNameOfItsInput) {
  const std::string before = ReadBytes(Path("Cars/speedy.car"));
  fs::create_hard_link(Path("Cars/speedy.car"), Path("second.car"));
  for (const char* out : {"second.car", "Cars/../Cars/speedy.car"}) {
    SCOPED_TRACE(out);
    const QvcarRun refused = Qvcar({"write", "Cars/speedy.car", "-o", out});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, std::string("qvcar: '") + out +
                               "' is the car being read; give --in-place to replace it\n"
                               "Try 'qvcar --help' for more information.\n");
    EXPECT_EQ(ReadBytes(Path("Cars/speedy.car")), before);
  }
  // Another file is no second name, even with the same content.
  fs::copy_file(Path("Cars/speedy.car"), Path("copy.car"));
  EXPECT_EQ(Qvcar({"write", "Cars/speedy.car", "-o", "copy.car"}).status, 0);
}

TEST_F(Write, WriteNamesTheAuthorInWindows1252) {
  const QvcarRun run = Qvcar({"write", "Cars/speedy.car", "-o", "out.car", "--author", "Jörg €"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Line(ReadBytes(Path("out.car")), 2), "# Author: J\xF6rg \x80");

  for (const char* author : {"Łukasz", "\xF6"}) {  // no Windows-1252 letter; no UTF-8
    SCOPED_TRACE(author);
    const QvcarRun refused =
        Qvcar({"write", "Cars/speedy.car", "-o", "other.car", "--author", author});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Windows-1252"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(Path("other.car")));
  }
}

// A byte that ends a line in a car file would let a value forge the lines after it
// ("Bob" CR LF "End" makes the car end there): refused before anything is written,
// whether the output exists or not.
TEST_F(Arguments, AValueThatWouldBreakTheCarsLinesIsRefused) {
  const std::string before = ReadBytes(Path("Cars/umlaut.car"));
  const struct {
    const char* what;
    const char* value;
  } characters[] = {{"CR", "Bob\rEnd"}, {"LF", "Bob\nEnd"}, {"Ctrl-Z", "Bob\x1a"}};
  const struct {
    const char* what;
    std::vector<std::string> args;
  } commands[] = {
      {"write to a new file", {"write", "Cars/speedy.car", "-o", "new.car"}},
      {"write over another car", {"write", "Cars/speedy.car", "-o", "Cars/umlaut.car"}},
      {"write in place", {"write", "Cars/umlaut.car", "--in-place"}},
      {"new", {"new", "Oxtrel", "-o", "new.car"}},
      {"new to standard output", {"new", "Oxtrel", "-o", "-"}},
  };
  for (const auto& command : commands) {
    for (const auto& character : characters) {
      for (const bool joined : {false, true}) {
        SCOPED_TRACE(std::string(command.what) + ", " + character.what +
                     (joined ? ", --author=" : ", --author VALUE"));
        std::vector<std::string> args = command.args;
        if (joined) {
          args.push_back(std::string("--author=") + character.value);
        } else {
          args.insert(args.end(), {"--author", character.value});
        }
        const QvcarRun run = Qvcar(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "qvcar: --author must not hold a line break or Ctrl-Z: they end a line in a car "
                  "file\nTry 'qvcar --help' for more information.\n");
        EXPECT_FALSE(fs::exists(Path("new.car")));
        EXPECT_EQ(ReadBytes(Path("Cars/umlaut.car")), before);
      }
    }
  }
}

TEST_F(New, NewWritesABaseCarAsSaveCarDoes) {
  const QvcarRun oxtrel = Qvcar({"new", "Oxtrel", "-o", "oxtrel.car"});
  EXPECT_EQ(oxtrel.status, 0);
  EXPECT_EQ(oxtrel.out, "");
  EXPECT_EQ(WithoutLine(ReadBytes(Path("oxtrel.car")), kDateLine),
            WithoutLine(Fixture("saved/oxtrel.car"), kDateLine));

  const struct {
    const char* name;
    const char* line6;      // the car's name in the file
    const char* antislide;  // its antislide line, or nullptr for none
  } cases[] = {{"Tarvik", "Tarvik", "\r\n  antislide 3\r\n"},
               {"melbor", "Melbor", nullptr},
               {"GLANNET", "Glannet", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QvcarRun run = Qvcar({"new", c.name, "-o", "new.car", "--author", "Me"});
    EXPECT_EQ(run.status, 0);
    const std::string written = ReadBytes(Path("new.car"));
    EXPECT_EQ(Line(written, 2), "# Author: Me");
    EXPECT_EQ(Line(written, 6), c.line6);
    EXPECT_EQ(written.find(c.antislide ? c.antislide : "antislide") != std::string::npos,
              c.antislide != nullptr);
  }

  const QvcarRun unknown = Qvcar({"new", "Zembra", "-o", "zembra.car"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown base car 'Zembra'"), std::string::npos) << unknown.err;
  EXPECT_FALSE(fs::exists(Path("zembra.car")));
}

}  // namespace
}  // namespace qvtest
