// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON qvcar prints: every text a JSON string a parser takes with the same
// characters, whatever bytes the car or the path held, and nothing that drives a
// terminal.

#include "car_json.h"

#include <gtest/gtest.h>

#include <string>

#include "car_error.h"
#include "editor_state.h"
#include "printed_output.h"

namespace qv::cli {
namespace {

// check's JSON line for a car called `file` that is ok, with `topSpeed`.
std::string CheckLine(const std::string& file, std::optional<std::string> topSpeed = {}) {
  CheckJson report;
  report.file = file;
  report.ok = true;
  report.topSpeed = topSpeed;
  return PrintedBy([&] { PrintCheckJson(report); });
}

TEST(CarJson, PathsAndMessagesInUtf8) {
  const struct {
    const char* what;
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "Cars/a.car", "Cars/a.car"},
      {"UTF-8 letters", "J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x8F\x81",
       "J\xC3\xB6rg \xE2\x82\xAC \xF0\x9F\x8F\x81"},
      {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c"},
      {"C0 controls and DEL", std::string("\x01\t\n\x1f\x7f\0", 6),
       "\\u0001\\u0009\\u000a\\u001f\\u007f\\u0000"},
      {"C1 controls", "\xC2\x80\xC2\x9D", "\\u0080\\u009d"},
      {"bytes that are no UTF-8: the replacement character", "a\xFFz\xE0\x80\xAF\xE2\x82",
       "a\\ufffdz\\ufffd\\ufffd\\ufffd\\ufffd\\ufffd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckLine(c.text),
              "{\"version\":1,\"file\":\"" + c.json + "\",\"ok\":true,\"warnings\":[]}\n");
  }
}

TEST(CarJson, TheTopSpeedIsANumberOrNull) {
  const struct {
    const char* shown;
    const char* json;
  } cases[] = {
      {"320", "320"},   {"352,941176470588", "352.941176470588"},
      {"-0,5", "-0.5"}, {"1E+30", "1E+30"},
      {"", "null"},     {"1,", "null"},
      {"007", "null"},  {"INF", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(CheckLine("a.car", c.shown), std::string("{\"version\":1,\"file\":\"a.car\",\"ok\":"
                                                       "true,\"warnings\":[],\"top_speed\":") +
                                               c.json + "}\n");
  }
}

// A car's fields are Windows-1252: its letters become UTF-8, its controls and the five
// bytes the code page leaves unassigned \u escapes; the parameters' and the tires'
// texts stand as the file holds them, with a decimal point.
TEST(CarJson, CarTextsInWindows1252) {
  EditorState state = StartState();
  state.car.Name = std::string("A \"q\" \\ \x01\t\0z", 12);
  state.car.Author = "J\xF6rg \x80";
  state.car.Description = {"\x81\x8D\x8F\x90\x9D", "a,b\x7f"};
  state.car.grip = "1,5";
  state.car.mask = "m,1.png";
  const std::string json =
      PrintedBy([&] { PrintCarJson("a.car", state, {}, JsonLayout::kPretty); });
  for (const char* member : {
           "\n  \"name\": \"A \\\"q\\\" \\\\ \\u0001\\u0009\\u0000z\",\n",
           "\n  \"author\": \"J\xC3\xB6rg \xE2\x82\xAC\",\n",
           "\n  \"description\": [\n    \"\\u0081\\u008d\\u008f\\u0090\\u009d\",\n"
           "    \"a,b\\u007f\"\n  ],\n",
           "\n  \"grip\": {\"value\": \"1.5\", \"position\": ",
           "\n  \"mask\": {\"file\": \"m,1.png\", \"x\": \"0\", ",
           "\n  \"tire\": [[\"12.5\", \"21.0\"], [\"19.5\", \"21.0\"]],\n",
       }) {
    EXPECT_NE(json.find(member), std::string::npos) << member << "\nnot in\n" << json;
  }
}

// A failure quotes the car's Windows-1252 text; it comes out as the error box shows
// it, after its place in the file.
TEST(CarJson, AFailureIsTheErrorBoxsText) {
  const CarError error =
      CarError::Quoting("\x81\"f\xFCnf", " ist kein g\xC3\xBCltiger Integerwert");
  EXPECT_EQ(
      PrintedBy([&] {
        PrintErrorJson("a.car", {error, "line 9 (antislide): "}, JsonLayout::kLine);
      }),
      "{\"version\":1,\"file\":\"a.car\",\"error\":\"line 9 (antislide): '\\u0081\\\"f\xC3\xBCnf' "
      "ist kein g\xC3\xBCltiger Integerwert.\"}\n");
}

}  // namespace
}  // namespace qv::cli
