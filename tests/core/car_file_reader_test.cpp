// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "car_definition.h"
#include "car_error.h"
#include "car_file.h"
#include "car_file_line_reader.h"
#include "car_format.h"
#include "car_read_observer.h"
#include "open_files.h"
#include "temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using Change = std::function<void(CarDefinition&)>;

// Names every difference, so a failing case shows the fields and not raw bytes.
std::string Differences(const CarDefinition& got, const CarDefinition& want) {
  // Builds one line for each differing field; an empty result means the cars match on every text
  // field, the description and the flags.
  std::string out;
  for (int i = 0; i < kTextFieldCount; ++i) {
    const TextField& f = kTextFields[i];
    // The member pointers in kTextFields cover every text field listed there without naming them
    // one by one.
    if (got.*f.member != want.*f.member) {
      out += std::string(f.name) + ": '" + got.*f.member + "' != '" + want.*f.member + "'\n";
    }
  }
  if (got.Description != want.Description) {
    out += "Description:";
    // Each line is quoted, so empty or blank-only lines stay visible in the failure text.
    for (const std::string_view line : got.Description) out += " '" + std::string(line) + "'";
    out += " !=";
    for (const std::string_view line : want.Description) out += " '" + std::string(line) + "'";
    out += "\n";
  }
  // Copying the flags into arrays lets a single loop name them antislide_1 to antislide_3.
  const bool got_flags[] = {got.antislide_1, got.antislide_2, got.antislide_3};
  const bool want_flags[] = {want.antislide_1, want.antislide_2, want.antislide_3};
  for (int i = 0; i < 3; ++i) {
    if (got_flags[i] != want_flags[i]) out += "antislide_" + std::to_string(i + 1) + "\n";
  }
  return out;
}

// A read clears all three flags before anything else (an empty file still clears them), so
// expected cars start from cleared flags.
void ClearFlags(CarDefinition& car) { car.antislide_1 = car.antislide_2 = car.antislide_3 = false; }

void SetFlags(CarDefinition& car, bool a1, bool a2, bool a3) {
  car.antislide_1 = a1;
  car.antislide_2 = a2;
  car.antislide_3 = a3;
}

// The car in the speedy_*.car fixtures, read over the default definition.
CarDefinition Speedy() {
  CarDefinition car;
  car.Name = "Speedy";
  // The trailing blank is part of the expected line, since the reader keeps a description line's
  // bytes after its indent.
  car.Description = {"Fast car.", "Second line "};
  SetFlags(car, true, false, true);
  car.acceleration = "300";
  car.enginefriction = "0.1";
  car.viscosity = "0.75";
  car.nonslidesector = "0.3";
  car.slidebraking = "50";
  car.slidedeceleration = "60";
  car.braking = "90";
  car.steering = "3.5";
  car.elasticity = "0.7";
  car.grip = "260";
  car.weight = "1200";
  car.mask = "Speedy-pat.png";
  car.mask_x = "1";
  car.mask_y = "2";
  car.mask_w = "33";
  car.mask_h = "34";
  car.image = "Speedy.png";
  car.image_x = "3";
  car.image_y = "4";
  car.image_w = "53";
  car.image_h = "32";
  car.image_s = "1.5";
  car.tire_y1x1 = "12.5";
  car.tire_y1x2 = "23.0";
  car.tire_y2x1 = "21.5";
  car.tire_y2x2 = "23.5";
  car.enginesample = "speedy.wav";
  return car;
}

std::string Fixture(const std::string& name) {
  // QV_FIXTURES_DIR is supplied at build time; reader fixtures live in its reader subfolder.
  return std::string(QV_FIXTURES_DIR) + "/reader/" + name;
}

// One labelled file content plus the edits that turn the default definition into the expected
// result.
struct TextCase {
  const char* what;
  std::string bytes;
  Change change;
};

class CarFileReaderTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder, and TearDown removes it, so the single car.car that WriteBytes
  // uses never carries over between tests.
  void SetUp() override { dir_ = qvtest::MakeTempFolder("car_reader_"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string WriteBytes(const std::string& bytes) {
    const std::string path = (dir_ / "car.car").string();
    // Binary mode keeps CR, LF and NUL bytes exactly as given, and trunc stops a longer earlier
    // file from leaving a tail.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

  // Reads `bytes` over the default definition and compares with the default
  // definition after `change`: every field the case does not name must keep its value.
  void ExpectRead(const std::string& bytes, const Change& change) {
    CarDefinition car;
    ReadCarFile(car, WriteBytes(bytes));
    CarDefinition want;
    ClearFlags(want);
    change(want);
    EXPECT_EQ(Differences(car, want), "");
  }

  void ExpectReads(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      SCOPED_TRACE(c.what);
      ExpectRead(c.bytes, c.change);
    }
  }

  fs::path dir_;
};

// NextField returns the text before the first blank and removes it from the line together with
// exactly one following character, so "a  b" gives "a" and leaves " b". NUL does not end a field.
TEST(CarFileReaderNextField, SplitsAtTheFirstBlankAndDropsOneCharacterAfterIt) {
  struct Case {
    std::string line, field, rest;
  } const cases[] = {
      {"a.png 1 2", "a.png", "1 2"},
      {"a  b", "a", " b"},
      {" a", "", "a"},
      {"a ", "a", ""},
      {"abc", "abc", ""},
      {"", "", ""},
      {std::string{'x', '\0', 'y', ' ', 'z'}, std::string{'x', '\0', 'y'}, "z"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(NextField(line), c.field) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST_F(CarFileReaderTest, WholeFilesWithEveryKindOfLineEnd) {
  // A bare LF ends a line just like CR and CR LF, so files saved on Linux load.
  for (const char* name : {"speedy_crlf.car", "speedy_cr.car", "speedy_lf.car", "speedy_mixed.car",
                           "speedy_no_end.car", "two_cars.car"}) {
    SCOPED_TRACE(name);
    CarDefinition car;
    ReadCarFile(car, Fixture(name));
    EXPECT_EQ(Differences(car, Speedy()), "");
  }
}

TEST_F(CarFileReaderTest, CtrlZEndsTheFile) {
  CarDefinition car;
  ReadCarFile(car, Fixture("ctrl_z.car"));
  // The fixture's Ctrl-Z falls before the weight line, so weight and every field after it must
  // keep the default values.
  CarDefinition want = Speedy();
  const CarDefinition untouched;
  for (auto member :
       {&CarDefinition::weight, &CarDefinition::mask, &CarDefinition::mask_x,
        &CarDefinition::mask_y, &CarDefinition::mask_w, &CarDefinition::mask_h,
        &CarDefinition::image, &CarDefinition::image_x, &CarDefinition::image_y,
        &CarDefinition::image_w, &CarDefinition::image_h, &CarDefinition::image_s,
        &CarDefinition::tire_y1x1, &CarDefinition::tire_y1x2, &CarDefinition::tire_y2x1,
        &CarDefinition::tire_y2x2, &CarDefinition::enginesample}) {
    // Each listed member is reset to its default through its member pointer.
    want.*member = untouched.*member;
  }
  EXPECT_EQ(Differences(car, want), "");

  // A Ctrl-Z cuts the file where it stands: inside a line, only the part before it is read and the
  // weight line is never reached; as the first byte, nothing is read.
  ExpectReads({
      {"inside a line", "  grip 1\0322\r\n  weight 3\r\n", [](CarDefinition& c) { c.grip = "1"; }},
      {"between CR and LF", "  grip 1\r\x1a\n  weight 3", [](CarDefinition& c) { c.grip = "1"; }},
      {"first byte", "\x1a  grip 1", [](CarDefinition&) {}},
  });
}

TEST_F(CarFileReaderTest, EmptyFileOnlyClearsTheFlags) {
  CarDefinition car;
  // A name set before reading survives an empty file, because only the flags are cleared up front.
  car.Name = "Kept";
  ReadCarFile(car, Fixture("empty.car"));
  CarDefinition want;
  want.Name = "Kept";
  ClearFlags(want);
  EXPECT_EQ(Differences(car, want), "");
}

TEST_F(CarFileReaderTest, KeysMatchExactlyAndValuesStayAsTheyAre) {
  // A key matches only with exactly two leading blanks, lowercase letters and one blank after it;
  // the rest of the line, trailing blanks included, becomes the value unchanged.
  ExpectReads({
      {"exact", "  grip 5", [](CarDefinition& c) { c.grip = "5"; }},
      {"capital letter", "  Grip 5", [](CarDefinition&) {}},
      {"one blank", " grip 5", [](CarDefinition&) {}},
      {"three blanks", "   grip 5", [](CarDefinition&) {}},
      {"tab", "\tgrip 5", [](CarDefinition&) {}},
      {"tab after the key word", "  grip\t5", [](CarDefinition&) {}},
      {"no blank after the key word", "  grip\r\n  weight 7",
       [](CarDefinition& c) { c.weight = "7"; }},
      {"key alone with its blank", "  grip ", [](CarDefinition& c) { c.grip = ""; }},
      {"trailing blanks kept", "  weight 12  ", [](CarDefinition& c) { c.weight = "12  "; }},
      {"point kept", "  viscosity 0.75", [](CarDefinition& c) { c.viscosity = "0.75"; }},
      {"no number stored as it is", "  acceleration fast",
       [](CarDefinition& c) { c.acceleration = "fast"; }},
      {"NUL is an ordinary byte", "  grip " + std::string{'1', '\0', '2'},
       [](CarDefinition& c) {
         // The NUL is built into a std::string explicitly, since a plain string literal would end
         // at it.
         c.grip = std::string{'1', '\0', '2'};
       }},
      {"later line wins", "  grip 1\r\n  grip 2", [](CarDefinition& c) { c.grip = "2"; }},
      {"\"Cars\" is a car line", "Cars\r\nX\r\n", [](CarDefinition& c) { c.Name = "X"; }},
      {"car line last", "  grip 4\r\nCar\r\n",
       [](CarDefinition& c) {
         c.grip = "4";
         // The car line is last, so no name line follows and Name becomes empty.
         c.Name = "";
       }},
      {"name with keys in it is a value only", "Car\r\n  grip 7\r\n",
       [](CarDefinition& c) { c.Name = "  grip 7"; }},
      {"a value can hold a later key", "  weight 9  enginesample x.wav",
       [](CarDefinition& c) { c.weight = "9  enginesample x.wav"; }},
      {"value that begins with a later key is a value only", "  braking   grip 3",
       [](CarDefinition& c) { c.braking = "  grip 3"; }},
      {"value that begins with End is a value only", "  braking End\r\n  grip 3",
       [](CarDefinition& c) {
         c.braking = "End";
         c.grip = "3";
       }},
  });
}

TEST_F(CarFileReaderTest, NameBeginningWithEndIsJustAName) {
  // The fixture's name begins with "End", but the name line is never checked for End, so reading
  // goes on and still sets grip.
  CarDefinition car;
  ReadCarFile(car, Fixture("endurance.car"));
  CarDefinition want;
  ClearFlags(want);
  want.Name = "Endurance";
  want.grip = "5";
  EXPECT_EQ(Differences(car, want), "");
}

TEST_F(CarFileReaderTest, LineEnds) {
  ExpectReads({
      {"CR LF counts once", "  description 2\r\n    a\r\n    b\r\n",
       [](CarDefinition& c) {
         c.Description = {"a", "b"};
       }},
      {"LF CR are two line ends", "  description 2\n\r    a\r\n",
       [](CarDefinition& c) {
         // LF then CR counts as two line ends, so the first counted line is empty.
         c.Description = {"", "a"};
       }},
      {"CR CR is an empty line", "  description 2\r\r    a\r\n",
       [](CarDefinition& c) {
         c.Description = {"", "a"};
       }},
      {"last line without a line end", "  grip 3", [](CarDefinition& c) { c.grip = "3"; }},
  });
}

TEST_F(CarFileReaderTest, LinesLongerThanTheReadBlock) {
  // Lines and CR LF pairs that straddle the reader's 64 KiB blocks.
  for (size_t length : {65536u - 8u, 65536u - 7u, 65536u - 6u, 200000u}) {
    SCOPED_TRACE(length);
    // The key part "  grip " is seven bytes, so each grip line is exactly `length` bytes before
    // its CR LF.
    const std::string value(length - 7, 'x');
    ExpectRead("  grip " + value + "\r\n  weight 1\r\n", [&](CarDefinition& c) {
      c.grip = value;
      c.weight = "1";
    });
  }
  // Long names and description lines are handed over whole rather than copied; the
  // lines after them must still read.
  const std::string name(70000, 'n'), text(200000, 't');
  // The name line and two 200000-byte description lines sit between ordinary lines; a description
  // line's four-blank indent is dropped, so each one reads back as `text`.
  ExpectRead("Car\r\n" + name + "\r\n  description 3\r\n    " + text + "\r\n    " + text +
                 "\r\n    b\r\n  grip 2\r\n",
             [&](CarDefinition& c) {
               c.Name = name;
               c.Description = {text, text, "b"};
               c.grip = "2";
             });
}

TEST_F(CarFileReaderTest, AntislideNumber) {
  // A negative count sets no flag; otherwise bits 0, 1 and 2 set antislide_1, _2 and _3. For
  // example 5 is binary 101 and sets flags 1 and 3; 8 sets none and 15 sets all three. Leading
  // blanks and the $ and 0x forms are accepted.
  struct Case {
    const char* text;
    bool a1, a2, a3;
  } const cases[] = {
      {"5", true, false, true},     {"2", false, true, false},
      {"7", true, true, true},      {"8", false, false, false},
      {"15", true, true, true},     {"-1", false, false, false},
      {"-7", false, false, false},  {"$7", true, true, true},
      {"  0x6", false, true, true}, {"-2147483648", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectRead(std::string("  antislide ") + c.text + "\r\n",
               [&](CarDefinition& car) { SetFlags(car, c.a1, c.a2, c.a3); });
  }
  SCOPED_TRACE("missing antislide line");
  // Without an antislide line, the flags stay as the read cleared them.
  ExpectRead("  grip 1\r\n", [](CarDefinition& c) { c.grip = "1"; });
}

TEST_F(CarFileReaderTest, DescriptionCount) {
  // Each counted line loses its first four bytes whatever they hold: "     b " gives " b ", "  "
  // gives "", and "  grip 5" gives "ip 5".
  ExpectReads({
      {"lines keep their bytes after the indent",
       "  description 3\r\n    a\r\n     b \r\n  \r\n  grip 1",
       [](CarDefinition& c) {
         c.Description = {"a", " b ", ""};
         c.grip = "1";
       }},
      {"zero reads no line", "  description 0\r\n    x\r\n  grip 1",
       [](CarDefinition& c) {
         c.Description = {};
         c.grip = "1";
       }},
      {"negative reads no line", "  description -3\r\n  grip 1",
       [](CarDefinition& c) {
         c.Description = {};
         c.grip = "1";
       }},
      {"leading blanks and hex", "  description   $2\r\n    a\r\n    b",
       [](CarDefinition& c) {
         c.Description = {"a", "b"};
       }},
      {"larger than the lines left ends at the file's end", "  description 5\r\n    a\r\n    b\r\n",
       [](CarDefinition& c) {
         // A count larger than the lines remaining stops at the end of the file without an error.
         c.Description = {"a", "b"};
       }},
      {"largest count", "  description 2147483647\r\n    a\r\n",
       [](CarDefinition& c) { c.Description = {"a"}; }},
      {"count is the last line", "  description 4", [](CarDefinition& c) { c.Description = {}; }},
      {"empty line before the end is a line", "  description 3\r\n    a\r\n\r\n",
       [](CarDefinition& c) {
         // The empty line between the two CR LFs counts as a line; nothing after the final CR LF
         // counts.
         c.Description = {"a", ""};
       }},
      {"second description empties again", "  description 1\r\n    a\r\n  description 1\r\n    b",
       [](CarDefinition& c) { c.Description = {"b"}; }},
      {"description lines are values only",
       "  description 2\r\n      grip 5\r\n    End\r\n  weight 2\r\n",
       [](CarDefinition& c) {
         c.Description = {"  grip 5", "End"};
         c.weight = "2";
       }},
      {"counted lines are read whatever they hold", "  description 2\r\nCar\r\n  grip 5\r\n",
       [](CarDefinition& c) {
         // Counted lines are not checked as keys: "Car" loses all three of its bytes and "  grip
         // 5" loses "  gr".
         c.Description = {"", "ip 5"};
       }},
  });
}

TEST_F(CarFileReaderTest, MaskImageAndTireFields) {
  // Mask, image and tire values are split with NextField, so missing values come out as empty
  // fields.
  ExpectReads({
      {"three mask values", "  mask m.png 1 2",
       [](CarDefinition& c) {
         c.mask = "m.png";
         c.mask_x = "1";
         c.mask_y = "2";
         c.mask_w = "";
         c.mask_h = "";
       }},
      {"sixth mask value stays for the later tests", "  mask m.png 1 2 3 4   image i.png 5 6 7 8 9",
       [](CarDefinition& c) {
         c.mask = "m.png";
         c.mask_x = "1";
         c.mask_y = "2";
         c.mask_w = "3";
         c.mask_h = "4";
         c.image = "i.png";
         c.image_x = "5";
         c.image_y = "6";
         c.image_w = "7";
         c.image_h = "8";
         c.image_s = "9";
       }},
      {"sixth mask value End stops the reading", "  mask m 1 2 3 4 End\r\n  grip 1",
       [](CarDefinition& c) {
         c.mask = "m";
         c.mask_x = "1";
         c.mask_y = "2";
         c.mask_w = "3";
         c.mask_h = "4";
       }},
      {"two blanks shift the image values", "  image i.png 1  2 3 4 5",
       [](CarDefinition& c) {
         c.image = "i.png";
         c.image_x = "1";
         c.image_y = "";
         c.image_w = "2";
         c.image_h = "3";
         c.image_s = "4";
       }},
      {"two tire lines", "  tire 1.5 2\r\n  tire 3 4.5\r\n  enginesample e.wav",
       [](CarDefinition& c) {
         c.tire_y1x1 = "1.5";
         c.tire_y1x2 = "2";
         c.tire_y2x1 = "3";
         c.tire_y2x2 = "4.5";
         c.enginesample = "e.wav";
       }},
      {"next line taken as the second tire line", "  tire 1 2\r\n  enginesample e.wav\r\n",
       [](CarDefinition& c) {
         c.tire_y1x1 = "1";
         c.tire_y1x2 = "2";
         c.tire_y2x1 = "esample";
         c.tire_y2x2 = "e.wav";
       }},
      {"End as the second tire line is not seen", "  tire 1 2\r\nEnd\r\n  grip 6\r\n",
       [](CarDefinition& c) {
         c.tire_y1x1 = "1";
         c.tire_y1x2 = "2";
         c.tire_y2x1 = "";
         c.tire_y2x2 = "";
         c.grip = "6";
       }},
      {"rest of the second tire line seen by the later tests",
       "  tire 1 2\r\n  tire 3 4   enginesample e.wav",
       [](CarDefinition& c) {
         c.tire_y1x1 = "1";
         c.tire_y1x2 = "2";
         c.tire_y2x1 = "3";
         c.tire_y2x2 = "4";
         c.enginesample = "e.wav";
       }},
      {"tire line last", "  tire 1",
       [](CarDefinition& c) {
         c.tire_y1x1 = "1";
         c.tire_y1x2 = "";
         c.tire_y2x1 = "";
         c.tire_y2x2 = "";
       }},
  });
}

// Passes only if `call` throws a CarError whose what() equals `message`; no throw records a
// failure without stopping the test.
void ExpectCarError(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no failure, expected \"" << message << "\"";
  } catch (const CarError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

// The count "3 " is not an integer; by then Description has already been emptied and grip is set,
// and nothing after that point is read.
TEST_F(CarFileReaderTest, CountThatIsNoIntegerStopsWithDescriptionEmptied) {
  CarDefinition car;
  ExpectCarError([&] { ReadCarFile(car, Fixture("count_trailing_blank.car")); },
                 "'3 ' ist kein gültiger Integerwert");
  CarDefinition want;
  ClearFlags(want);
  want.grip = "1";
  want.Description = {};
  EXPECT_EQ(Differences(car, want), "");
}

TEST_F(CarFileReaderTest, AntislideThatIsNoIntegerKeepsTheFlags) {
  CarDefinition car;
  // The first antislide line sets flags 2 and 3; the second fails to parse, so the flags stay as
  // the first line left them and the grip line after it is never read.
  ExpectCarError(
      [&] { ReadCarFile(car, WriteBytes("  antislide 6\r\n  antislide 5 \r\n  grip 1\r\n")); },
      "'5 ' ist kein gültiger Integerwert");
  CarDefinition want;
  SetFlags(want, false, true, true);
  EXPECT_EQ(Differences(car, want), "");

  // The same car is read again: the flags are cleared at the start, grip is set to 2, and the
  // empty antislide value fails.
  ExpectCarError([&] { ReadCarFile(car, WriteBytes("  grip 2\r\n  antislide ")); },
                 "'' ist kein gültiger Integerwert");
  ClearFlags(want);
  want.grip = "2";
  EXPECT_EQ(Differences(car, want), "");
}

// Writes down what the reader tells, one line a report.
class ReportsRecorder : public CarReadObserver {
 public:
  std::vector<std::string> reports;

 private:
  // `test` indexes kLineTests, and the report shows that entry's key.
  static std::string Key(size_t test) { return std::string(kLineTests[test].key); }
  void Took(long line, size_t test) override {
    reports.push_back(std::to_string(line) + " took '" + Key(test) + "'");
  }
  void TookDescription(long line, int32_t count, int32_t taken) override {
    reports.push_back(std::to_string(line) + " description " + std::to_string(count) + ", " +
                      std::to_string(taken) + " there");
  }
  void PassedOver(long line, std::string_view text) override {
    reports.push_back(std::to_string(line) + " passed over '" + std::string(text) + "'");
  }
  void Refused(long line, size_t test) override {
    reports.push_back(std::to_string(line) + " refused '" + Key(test) + "'");
  }
};

// A followed reading tells every line in the order read, under the number of the line
// its pass began on, and fails where the public one does.
TEST_F(CarFileReaderTest, TellsAnObserverEachLineTakenOrPassedOver) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> reports;
    bool ended;
    const char* lineAfter;  // what the lines hold after the reading
  } cases[] = {
      {"keys, a slip, End on the second tire line, a second car",
       "Car\r\nEnd\r\n  grip 1\r\n  gripp 2\r\n  tire 1 2\r\n  tire 3 4 End\r\nCar\r\n",
       {"1 took 'Car'", "3 took '  grip '", "4 passed over '  gripp 2'", "5 took '  tire '",
        "5 took 'End'"},
       true,
       "Car"},
      {"a count past the end of the file",
       "# note\r\n  description 3\r\n    a\r\n",
       {"1 passed over '# note'", "2 took '  description '", "2 description 3, 1 there"},
       false,
       ""},
      {"an antislide text that is no integer",
       "  grip 1\r\n  antislide x\r\n  grip 2\r\n",
       {"1 took '  grip '", "2 took '  antislide '", "2 refused '  antislide '"},
       false,
       "  grip 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = WriteBytes(c.bytes);
    bool publicThrew = false, followedThrew = false, ended = false;
    try {
      CarDefinition car;
      ReadCarFile(car, path);
    } catch (const CarError&) {
      publicThrew = true;
    }
    // The followed read uses its own CarFileLineReader, so the lines left unread can be checked
    // once it returns.
    CarFileLineReader lines(path);
    ReportsRecorder recorder;
    try {
      ended = FollowCarRead(lines, recorder);
    } catch (const CarError&) {
      followedThrew = true;
    }
    // The public read and the followed read must fail on the same files.
    EXPECT_EQ(followedThrew, publicThrew);
    EXPECT_EQ(recorder.reports, c.reports);
    EXPECT_EQ(ended, c.ended);
    std::string next;
    // Reads the line the followed read stopped before; at the end of the file this is empty.
    lines.Read(next);
    EXPECT_EQ(next, c.lineAfter);
  }
}

TEST_F(CarFileReaderTest, FileIsClosedAfterSuccessAndFailure) {
  // Counting open files before and after shows no descriptor is leaked on success, on a parse
  // failure or on a failure to open.
  const int before = qvtest::OpenFileCount();
  CarDefinition car;
  ReadCarFile(car, Fixture("speedy_crlf.car"));
  EXPECT_THROW(ReadCarFile(car, Fixture("count_trailing_blank.car")), CarError);
  EXPECT_THROW(ReadCarFile(car, dir_.string()), CarError);
  EXPECT_EQ(qvtest::OpenFileCount(), before);
}

// A failure to open leaves everything but the cleared flags as it was.
void ExpectOpenFailure(const std::string& path, const std::string& message) {
  CarDefinition car;
  car.Name = "Kept";
  ExpectCarError([&] { ReadCarFile(car, path); }, message);
  CarDefinition want;
  want.Name = "Kept";
  ClearFlags(want);
  EXPECT_EQ(Differences(car, want), "");
}

TEST_F(CarFileReaderTest, FileErrors) {
  const struct {
    fs::path path;
    const char* message;
  } cases[] = {
      {dir_ / "missing.car", "Datei nicht gefunden"},
      {dir_ / "no_such_folder" / "a.car", "Ungültiger Dateiname"},
      {dir_, "Dateizugriff verweigert"},  // a folder in place of the file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ExpectOpenFailure(c.path.string(), c.message);
  }
}

// Write then read gives the car back, Author aside, as long as no text holds a line
// end, a Ctrl-Z or a comma and no mask, image or tire value holds a blank.
class CarFileReaderRoundTrip : public CarFileReaderTest {
 protected:
  void ExpectRoundTrip(const CarDefinition& written) {
    CarDefinition read;
    read.Author = "Reader's own author";
    // The file is written with a fixed timestamp. The reader's own Author must survive, so the
    // expected car takes that Author instead of the written one.
    ReadCarFile(read, WriteBytes(CarFileText(written, "18.08.2004 14:05:09")));
    CarDefinition want = written;
    want.Author = read.Author;
    EXPECT_EQ(Differences(read, want), "");
  }
};

TEST_F(CarFileReaderRoundTrip, HardCases) {
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"name End", [](CarDefinition& c) { c.Name = "End"; }},
      {"name with a key", [](CarDefinition& c) { c.Name = "  grip 1"; }},
      {"name Car", [](CarDefinition& c) { c.Name = "Car"; }},
      {"empty name", [](CarDefinition& c) { c.Name = ""; }},
      {"description lines with keys",
       [](CarDefinition& c) {
         c.Description = {"  description 9", "  antislide 3", "Car", "  tire 1 2"};
       }},
      {"last description line End",
       [](CarDefinition& c) {
         c.Description = {"x", "End"};
       }},
      {"empty description", [](CarDefinition& c) { c.Description = {}; }},
      {"empty last description line",
       [](CarDefinition& c) {
         c.Description = {"a", ""};
       }},
      {"no antislide line", [](CarDefinition& c) { SetFlags(c, false, false, false); }},
      {"antislide 2", [](CarDefinition& c) { SetFlags(c, false, true, false); }},
      {"antislide 5", [](CarDefinition& c) { SetFlags(c, true, false, true); }},
      {"blank in the engine sample", [](CarDefinition& c) { c.enginesample = "my engine.wav"; }},
      {"value with the key of a later line", [](CarDefinition& c) { c.acceleration = "  grip 9"; }},
      {"value with the key of an earlier line",
       [](CarDefinition& c) { c.grip = "  elasticity 9"; }},
      {"values beginning with End",
       [](CarDefinition& c) {
         c.acceleration = "End";
         c.enginesample = "End.wav";
         c.mask = "Endmask.png";
       }},
      {"value beginning with Car", [](CarDefinition& c) { c.weight = "Carrera"; }},
      {"empty values",
       [](CarDefinition& c) {
         c.grip = "";
         c.mask_x = "";
         c.image = "";
         c.tire_y2x2 = "";
         c.enginesample = "";
       }},
      {"blanks, NUL and 8-bit bytes",
       [](CarDefinition& c) {
         c.weight = " 12  ";
         c.braking = std::string{'8', '\0', '0'};
         c.Name = "Sch\xf6n \xe9t\xe9";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CarDefinition car = Speedy();  // points, as the file gives decimal values back
    car.Author = "Writer";
    c.change(car);
    ExpectRoundTrip(car);
  }
}

std::vector<std::string_view> AllKeys() {
  // Lists every key the reader tests for: the fixed keys plus one key for each field of parameter
  // kind.
  std::vector<std::string_view> keys = {kCarKey,   kDescriptionKey, kAntislideKey,    kMaskKey,
                                        kImageKey, kTireKey,        kEnginesampleKey, kEndKey};
  for (const TextField& field : kTextFields) {
    if (field.kind == FieldKind::kParameter) keys.push_back(field.key);
  }
  return keys;
}

class RandomTexts {
 public:
  explicit RandomTexts(uint32_t seed) : random_(seed) {}

  // Any byte but CR, LF, Ctrl-Z and comma; blanks only where `blanks` says so.
  // A third of the texts with blanks start with a key, so the value-only rules get
  // exercised.
  std::string Text(bool blanks) {
    std::string text;
    // A text that starts with a key checks that keys inside values stay values after a round trip.
    if (blanks && Pick(3) == 0) text = keys_[Pick(static_cast<int>(keys_.size()))];
    for (int n = Pick(12); n > 0; --n) {
      const char c = static_cast<char>(Pick(256));
      // Skipped bytes are not replaced, so a text can be shorter than the count picked, or empty.
      if (c == '\r' || c == '\n' || c == '\x1a' || c == ',' || (!blanks && c == ' ')) continue;
      // With blanks allowed, about one kept byte in three becomes a blank.
      text += Pick(3) == 0 && blanks ? ' ' : c;
    }
    return text;
  }

  CarDefinition Car() {
    CarDefinition car;
    car.Author = Text(true);
    car.Name = Text(true);
    // Clears the default description so the list holds only the zero to four random lines.
    car.Description.clear();
    for (int n = Pick(5); n > 0; --n) car.Description.push_back(Text(true));
    SetFlags(car, Pick(2), Pick(2), Pick(2));
    for (int i = 0; i < kTextFieldCount; ++i) {
      const TextField& f = kTextFields[i];
      // Name and Author were already set above and are skipped here.
      if (f.member == &CarDefinition::Name || f.member == &CarDefinition::Author) continue;
      const std::string name = f.name;
      const bool split =
          name.starts_with("mask") || name.starts_with("image") || name.starts_with("tire");
      // Mask, image and tire values get no blanks, since NextField would split them at the blank.
      car.*f.member = Text(!split);
    }
    return car;
  }

 private:
  // Returns a uniform value from 0 to n - 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::mt19937 random_;
  const std::vector<std::string_view> keys_ = AllKeys();
};

TEST_F(CarFileReaderRoundTrip, RandomCars) {
  // A fixed seed gives the same 300 cars on every run, so a failure can be reproduced.
  RandomTexts random(20040818);
  for (int i = 0; i < 300; ++i) {
    const CarDefinition car = random.Car();
    SCOPED_TRACE("car " + std::to_string(i) + " named '" + car.Name + "'");
    ExpectRoundTrip(car);
    // Stops at the first failing car to keep the output short.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace qv
