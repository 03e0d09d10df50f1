// qvcar write and qvcar new: the bytes Save Car writes, the refusals and failures.

#include <filesystem>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

constexpr int kDateLine = 3;

TEST_F(QvcarTest, WriteSavesWhatSaveCarSavesAfterTheLoad) {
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

TEST_F(QvcarTest, WriteRefusesASecondNameOfItsInput) {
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

TEST_F(QvcarTest, WriteNamesTheAuthorInWindows1252) {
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
TEST_F(QvcarTest, AValueThatWouldBreakTheCarsLinesIsRefused) {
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

TEST_F(QvcarTest, NewWritesABaseCarAsSaveCarDoes) {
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
