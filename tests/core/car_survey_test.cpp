// SPDX-License-Identifier: GPL-3.0-or-later
// The survey of what the reader passed over in a car file.

#include "car_survey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base_cars.h"
#include "car_definition.h"
#include "car_error.h"
#include "car_file.h"
#include "temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Each test writes its bytes into a file in its own temporary folder and surveys that file.
class CarSurveyTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = qvtest::MakeTempFolder("qv_survey_"); }
  void TearDown() override { fs::remove_all(dir_); }

  CarSurvey SurveyOf(const std::string& bytes) const {
    const fs::path path = dir_ / "s.car";
    // Binary mode keeps the CRLF bytes as given, and the temporary stream is closed at the end of
    // the statement, before the survey reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
    return SurveyCarFile(path.string());
  }

  fs::path dir_;
};

// key names the real key a passed-over line is close to, empty when there is none; keyRead tells
// whether that key also has a line that was read.
struct WantedNote {
  long line;
  std::string text;
  std::string key = "";
  bool keyRead = false;
};

void ExpectNotes(const CarSurvey& survey, const std::vector<WantedNote>& wanted) {
  // Asserting the size first keeps the loop from indexing past the notes that were found.
  ASSERT_EQ(survey.notes.size(), wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE(wanted[i].text);
    EXPECT_EQ(survey.notes[i].line, wanted[i].line);
    EXPECT_EQ(survey.notes[i].text, wanted[i].text);
    EXPECT_EQ(survey.notes[i].key, wanted[i].key);
    EXPECT_EQ(survey.notes[i].keyRead, wanted[i].keyRead);
  }
}

TEST_F(CarSurveyTest, NotesWhatTheReaderPassedOverInFileOrder) {
  // Lines are counted from 1 and notes come in file order; a long line is quoted as its first 57
  // bytes followed by "...".
  const struct {
    const char* what;
    std::string bytes;
    std::vector<WantedNote> notes;
  } cases[] = {
      {"a mistyped key, a key in another case, a tab for the blanks, a tab after the key",
       "Car\r\nA\r\n  gripp 300\r\n  Grip 300\r\n\tgrip 300\r\n  grip\t300\r\n  weight "
       "5\r\nEnd\r\n",
       {{3, "\"  gripp 300\" is no key of the car format", "grip"},
        {4, "\"  Grip 300\" is no key of the car format", "grip"},
        {5, "\"\tgrip 300\" is no key of the car format", "grip"},
        {6, "\"  grip\t300\" is no key of the car format", "grip"}}},
      {"the key also has a line that counts",
       "Car\r\nA\r\n  viscositty 0.3\r\n  viscosity 0.7\r\nEnd\r\n",
       {{3, "\"  viscositty 0.3\" is no key of the car format", "viscosity", true}}},
      {"one blank too few or too many, a word that is like no key",
       "Car\r\nA\r\n grip 1\r\n   weight 2\r\n  colour red\r\nEnd\r\n",
       {{3, "\" grip 1\" is no key of the car format", "grip"},
        {4, "\"   weight 2\" is no key of the car format", "weight"},
        {5, "\"  colour red\" is no key of the car format"}}},
      {"a key word at the line's start, End in another case and indented",
       "Car\r\nA\r\ngrip 300\r\nend\r\n  End\r\nEnd\r\n",
       {{3, "\"grip 300\" is no key of the car format", "grip"},
        {4, "\"end\" is no key of the car format", "End", true},
        {5, "\"  End\" is no key of the car format", "End", true}}},
      {"comments, blank lines and prose at the start of a line are skipped by design",
       "# made by hand\r\n\r\n   \r\n\t# indented comment\r\nA fast car.\r\nCar\r\nA\r\nEnd\r\n",
       {}},
      {"values that look like mistyped keys: the name, the description, the second tire line",
       "Car\r\n  gripp 1\r\n  description 1\r\n  Grip 2\r\n  tire 1 2\r\n  Tire 3 4\r\nEnd\r\n",
       {}},
      {"a key twice (noted once), a count past the end and so no End",
       "Car\r\nA\r\n  grip 1\r\n  grip 2\r\n  grip 3\r\n  description 4\r\n    one\r\n",
       {{4, "a second \"grip\" line (the first is line 3); the later one counts"},
        {6, "the description count 4 runs past the end of the file (1 line follows)"},
        {7, "no \"End\" line: the car is read to the end of the file"}}},
      {"text after End",
       "Car\r\nA\r\nEnd\r\n\r\n# fine\r\nnotes\r\nmore\r\n",
       {{6, "\"notes\" after \"End\" is not read"}}},
      {"a second car after End",
       "Car\r\nA\r\nEnd\r\nCar\r\nB\r\nEnd\r\n",
       {{4, "a second car begins after \"End\"; the reader stops at \"End\""}}},
      {"a long line is quoted shortened",
       "  " + std::string(100, 'x') + "\r\nEnd\r\n",
       {{1, "\"  " + std::string(55, 'x') + "...\" is no key of the car format"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CarSurvey survey = SurveyOf(c.bytes);
    // Every case is recognised as a car file, and none of them makes the reader fail.
    EXPECT_TRUE(survey.carLines);
    EXPECT_EQ(survey.failedLine, 0);
    ExpectNotes(survey, c.notes);
  }
}

// The writer's own header lines and layout are the format itself.
TEST_F(CarSurveyTest, FindsNothingInACarAsTheWriterWritesIt) {
  for (int index = 0; index < kBaseCarCount; ++index) {
    CarDefinition car;
    ApplyBaseCar(car, index);
    // An 8-bit author byte must not produce a note either.
    car.Author = "J\xf6rg";
    const CarSurvey survey = SurveyOf(CarFileText(car, "18.08.2004 14:05:09"));
    EXPECT_TRUE(survey.carLines);
    // The streamed text is evaluated only when the check fails, so notes[0] is read only if a note
    // exists.
    EXPECT_TRUE(survey.notes.empty()) << survey.notes[0].text;
    EXPECT_EQ(survey.LineOfKey("Car"), 5);
    EXPECT_EQ(survey.LineOfKey("End"), survey.LineOfKey("enginesample") + 1);
  }
}

TEST_F(CarSurveyTest, TellsNoCarFromACar) {
  // Empty bytes, an unrelated text line, and an indented or lower-case "Car" are not recognised as
  // a car file, while a lone "End" without a line break is.
  for (const std::string bytes : {"", "root:x:0:0:root:/root:/bin/bash\n", " Car\r\ncar\r\n"}) {
    EXPECT_FALSE(SurveyOf(bytes).carLines) << bytes;
  }
  EXPECT_TRUE(SurveyOf("End").carLines);
}

TEST_F(CarSurveyTest, TellsTheLineEachFieldCameFrom) {
  const CarSurvey survey =
      SurveyOf("Car\r\nA\r\n  viscosity 0.3\r\n  grip 5\r\n  viscosity 0,,3\r\nEnd\r\n");
  EXPECT_EQ(survey.LineOfKey("Car"), 1);
  // A repeated key reports its later line, the one that counts, even when its value is "0,,3"; a
  // key with no line gives 0.
  EXPECT_EQ(survey.LineOfKey("viscosity"), 5);
  EXPECT_EQ(survey.LineOfKey("grip"), 4);
  EXPECT_EQ(survey.LineOfKey("weight"), 0);
}

// Where the reader fails it stops, and so does the survey: no note from later lines.
TEST_F(CarSurveyTest, StopsWhereTheReaderFails) {
  const struct {
    std::string bytes;
    long line;
    const char* key;
  } cases[] = {
      {"Car\r\nA\r\n  antislide x\r\n  gripp 1\r\n", 3, "antislide"},
      {"Car\r\nA\r\n  grip 1\r\n  description 2 \r\n  grip 2\r\n", 4, "description"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const CarSurvey survey = SurveyOf(c.bytes);
    // The reader fails on "antislide x" and on a description count followed by a trailing blank;
    // the "gripp" and second "grip" lines after these are never surveyed.
    EXPECT_EQ(survey.failedLine, c.line);
    EXPECT_EQ(survey.failedKey, c.key);
    EXPECT_TRUE(survey.notes.empty()) << survey.notes[0].text;
  }
}

// The reader leaves the author alone; the survey keeps the first author line's bytes.
TEST_F(CarSurveyTest, KeepsTheFilesOwnAuthorLine) {
  // Only the first line starting exactly with "# Author: " counts, and its bytes are kept raw,
  // including the trailing blank.
  EXPECT_EQ(SurveyOf("# Author: J\xF6rg \x80 \r\n# Author: B\r\nCar\r\nA\r\nEnd\r\n").author,
            "J\xF6rg \x80 ");
  // An empty author is kept as an empty string, unlike a file with no author line at all.
  EXPECT_EQ(SurveyOf("# Author: \r\nEnd\r\n").author, "");
  EXPECT_FALSE(SurveyOf("# Author B\r\n#Author: C\r\nEnd\r\n").author);
}

TEST_F(CarSurveyTest, ThrowsTheFileErrorWhenTheFileCannotBeRead) {
  try {
    SurveyCarFile((dir_ / "gone.car").string());
    FAIL() << "no failure";
  } catch (const CarError& e) {
    // A file that does not exist gives a CarError rather than an empty survey.
    EXPECT_EQ(e.message(), "Datei nicht gefunden");
  }
}

}  // namespace
}  // namespace qv
