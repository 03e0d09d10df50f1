// SPDX-License-Identifier: GPL-3.0-or-later
// The survey's notes as check prints them: where a passed-over line looks like a key,
// what that key's field holds instead.

#include "survey_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "car_survey.h"
#include "terminal_output.h"

namespace qv::cli {
namespace {

// Each case builds a SurveyNote by hand from a line number, the passed-over line's text, the key
// it looks like and a flag. When the flag is true, another line already gave that field its value,
// and the "keeps" clause is left out. The key picks the clause: "Car" speaks of the name, "End"
// says the reading goes on, and antislide says its flags stay off. A key of several values, such
// as mask, ends with "keeps Glannet's" and no value after it. Decimal values are shown with the
// window's comma, as in 0,75.
TEST(SurveyNotes, AsPrinted) {
  const struct {
    const char* what;
    SurveyNote note;
    std::string printed;
  } cases[] = {
      {"a note of no key",
       {3, "no \"End\" line: the car is read to the end of the file", "", false},
       "line 3: no \"End\" line: the car is read to the end of the file"},
      {"a mistyped parameter: the starting car's value",
       {3, "\"  gripp 300\" is no key of the car format", "grip", false},
       "line 3: \"  gripp 300\" is no key of the car format; grip keeps Glannet's 20"},
      {"a decimal value as the window shows it",
       {1234567, "\"  Viscosity 0.3\" is no key of the car format", "viscosity", false},
       "line 1234567: \"  Viscosity 0.3\" is no key of the car format; viscosity keeps "
       "Glannet's 0,75"},
      {"another line of the key gave the field its value",
       {4, "\"\tViscosity 0.3\" is no key of the car format", "viscosity", true},
       "line 4: \"\\tViscosity 0.3\" is no key of the car format"},
      {"the name",
       {2, "\" car\" is no key of the car format", "Car", false},
       "line 2: \" car\" is no key of the car format; the name keeps Glannet's Glannet"},
      {"antislide",
       {6, "\"  Antislide 7\" is no key of the car format", "antislide", false},
       "line 6: \"  Antislide 7\" is no key of the car format; the antislide flags stay off"},
      {"End",
       {9, "\"end\" is no key of the car format", "End", false},
       "line 9: \"end\" is no key of the car format; the reading goes on past it"},
      {"a key of several values",
       {7, "\"  Mask m.png 1 2 3 4\" is no key of the car format", "mask", false},
       "line 7: \"  Mask m.png 1 2 3 4\" is no key of the car format; mask keeps Glannet's"},
      {"the file's Windows-1252 text, its controls escaped",
       {5, "\"  gr\xFCp \x80\x1b[2J\x9D\" is no key of the car format", "grip", true},
       "line 5: \"  gr\xC3\xBCp \xE2\x82\xAC\\033[2J\\235\" is no key of the car format"},
  };
  // The printed text goes through Utf8ForTerminal, as check prints it. In the last case, the
  // file's Windows-1252 bytes 0xFC and 0x80 reach the terminal as UTF-8 ü and €, while ESC and
  // 0x9D come out as the octal escapes \033 and \235.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8ForTerminal(NoteUtf8(c.note)), c.printed);
  }
}

}  // namespace
}  // namespace qv::cli
