// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar show --json as a script reads it: parsed by Python's JSON parser, every member
// of the type the manual gives it.

#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

// Path to "TYPE VALUE" for every value of the document, as json_types.py parses it;
// empty when it is no JSON.
std::map<std::string, std::string> ParsedJson(const std::filesystem::path& folder,
                                              const std::string& json, bool jsonLines = false) {
  const std::filesystem::path file = folder / "parsed.json";
  WriteBytes(file, json);
  const std::string command = "PYTHONIOENCODING=utf-8 python3 '" QV_TESTS_DIR "/json_types.py' " +
                              std::string(jsonLines ? "--lines" : "") + " < '" + file.string() +
                              "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> python(::popen(command.c_str(), "r"), ::pclose);
  std::string printed;
  char buffer[4096];
  for (size_t n; python && (n = std::fread(buffer, 1, sizeof buffer, python.get())) > 0;) {
    printed.append(buffer, n);
  }
  const bool parsed = python && ::pclose(python.release()) == 0;
  std::map<std::string, std::string> values;
  std::istringstream lines(printed);
  for (std::string line; parsed && std::getline(lines, line);) {
    const size_t blank = line.find(' ');
    values[line.substr(0, blank)] = line.substr(blank + 1);
  }
  return values;
}

// The JSON type the manual gives the member at `path`.
std::string DocumentedType(const std::string& path) {
  const struct {
    const char* pattern;
    const char* type;
  } kRules[] = {
      {R"(version|topspeed|\w+\.position)", "number"},
      {R"(antislide\[[0-2]\])", "boolean"},
      {R"(file|name|author|description\[\d+\]|\w+\.value|mask\.(file|x|y|width|height))", "string"},
      {R"(image\.(file|x|y|width|height|scale)|tire\[[01]\]\[[01]\]|enginesample|error)", "string"},
  };
  for (const auto& rule : kRules) {
    if (std::regex_match(path, std::regex(rule.pattern))) return rule.type;
  }
  return "undocumented";
}

void ExpectDocumentedTypes(const std::map<std::string, std::string>& values) {
  for (const auto& [path, value] : values) {
    EXPECT_EQ(value.substr(0, value.find(' ')), DocumentedType(path)) << path << " " << value;
  }
}

TEST_F(Json, ShowJsonHasTheDocumentedTypes) {
  const QvcarRun run = Qvcar({"show", "--json", "Cars/umlaut.car"});
  ASSERT_EQ(run.status, 0);
  const auto values = ParsedJson(dir_, run.out);
  ASSERT_FALSE(values.empty()) << "no JSON: " << run.out;
  ExpectDocumentedTypes(values);
  // 11 parameters with value and position, 5 + 6 picture fields, 4 tire values, 3
  // flags, 3 description lines, and version, file, name, author, enginesample, topspeed.
  EXPECT_EQ(values.size(), 22u + 11u + 4u + 3u + 3u + 6u);
  const std::map<std::string, std::string> expected = {
      {"version", "number 1"},
      {"file", "string \"Cars/umlaut.car\""},
      {"name", "string \"Flügel €\""},
      {"description[1]", "string \"Byte \xC2\x81 bleibt.\""},  // U+0081, escaped in the text
      {"antislide[0]", "boolean false"},
      // The texts as the file holds them: points, where the window shows commas.
      {"viscosity.value", "string \"0.7\""},
      {"viscosity.position", "number 14"},
      {"tire[0][0]", "string \"12.0\""},
      {"image.scale", "string \"2.5\""},
      {"topspeed", "number 320"},
  };
  for (const auto& [path, value] : expected) EXPECT_EQ(values.at(path), value) << path;
  EXPECT_NE(run.out.find("\\u0081"), std::string::npos) << "C1 control not escaped";

  const QvcarRun speedy = Qvcar({"show", "--json", "Cars/speedy.car"});
  EXPECT_EQ(ParsedJson(dir_, speedy.out).at("topspeed"), "number 352.941176470588");
}

TEST_F(Json, ShowJsonOfAFailureNamesTheFileAndTheError) {
  // The reader gave up: the file and the message, nothing of the car.
  const auto failedRead =
      ParsedJson(dir_, Qvcar({"show", "--json", "Cars/antislide_fails.car"}).out);
  EXPECT_EQ(
      failedRead,
      (std::map<std::string, std::string>{
          {"version", "number 1"},
          {"file", "string \"Cars/antislide_fails.car\""},
          {"error", "string \"line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\""}}));
  const auto missing = ParsedJson(dir_, Qvcar({"show", "--json", "gone.car"}).out);
  EXPECT_EQ(missing.at("error"), "string \"Datei nicht gefunden.\"");

  // A leave pass that failed: the car as the window holds it, and the error beside it.
  const auto failedPass =
      ParsedJson(dir_, Qvcar({"show", "--json", "Cars/steering_fails.car"}).out);
  ExpectDocumentedTypes(failedPass);
  EXPECT_EQ(failedPass.at("steering.value"), "string \"schnell\"");
  EXPECT_EQ(failedPass.at("error"),
            "string \"line 17 (steering): 'schnell' ist kein gültiger Gleitkommawert.\"");
}

// Quotes, backslashes, control bytes in a field and a file name that is no UTF-8
// still give JSON a parser takes, with the same characters.
TEST_F(Json, ShowJsonIsJsonWhateverTheCarHolds) {
  const char kName[] = "A \"q\" \\ \x01\t\x1b\0z";
  WriteBytes(Path("odd\xff.car"), "Car\r\n" + std::string(kName, sizeof kName - 1) + "\r\nEnd\r\n");
  const QvcarRun run = Qvcar({"show", "--json", "odd\xff.car"});
  EXPECT_EQ(run.status, 0);
  const auto values = ParsedJson(dir_, run.out);
  ASSERT_FALSE(values.empty()) << run.out;
  EXPECT_EQ(values.at("name"), "string \"A \\\"q\\\" \\\\ \\u0001\\t\\u001b\\u0000z\"");
  EXPECT_EQ(values.at("file"), "string \"odd\xEF\xBF\xBD.car\"");  // U+FFFD for the byte
}

// Many cars, one process: each car one line of JSON, a failure among them too.
TEST_F(Json, ManyCarsAreJsonLines) {
  namespace fs = std::filesystem;
  fs::create_directory(Path("Pack"));
  for (const char* car : {"speedy.car", "antislide_fails.car", "steering_fails.car"}) {
    fs::copy_file(Path("Cars") / car, Path("Pack") / car);
  }
  WriteBytes(Path("Pack/warned.car"), "Car\r\nW\r\n  gripp 300\r\nEnd\r\n");
  WriteBytes(Path("Pack/notes.car"), "no car\r\n");

  const QvcarRun check = Qvcar({"check", "--json", "Pack"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err, "");
  const auto checked = ParsedJson(dir_, check.out, true);
  const std::map<std::string, std::string> wanted = {
      {"[0].file", "string \"Pack/antislide_fails.car\""},
      {"[0].ok", "boolean false"},
      {"[0].error", "string \"line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\""},
      {"[1].ok", "boolean false"},
      {"[1].error", "string \"not a car: no line has a key of the car format or \\\"End\\\"\""},
      {"[2].file", "string \"Pack/speedy.car\""},
      {"[2].ok", "boolean true"},
      {"[2].top_speed", "number 352.941176470588"},
      {"[3].error", "string \"line 17 (steering): 'schnell' ist kein gültiger Gleitkommawert.\""},
      {"[4].ok", "boolean true"},
      {"[4].warnings[0]",
       "string \"line 3: \\\"  gripp 300\\\" is no key of the car format; grip keeps "
       "Glannet's 20\""},
      {"[4].top_speed", "number 293.333333333333"},
  };
  for (const auto& [path, value] : wanted) EXPECT_EQ(checked.at(path), value) << path;
  EXPECT_EQ(checked.count("[5].file"), 0u);
  EXPECT_EQ(checked.count("[2].error"), 0u);

  const auto strict = ParsedJson(dir_, Qvcar({"check", "--json", "--strict", "Pack"}).out, true);
  EXPECT_EQ(strict.at("[4].ok"), "boolean false");
  EXPECT_EQ(strict.at("[4].error"), "string \"1 warning, a failure under --strict\"");

  const QvcarRun show = Qvcar({"show", "--json", "Pack", "Cars/umlaut.car"});
  EXPECT_EQ(show.status, 1);
  const auto shown = ParsedJson(dir_, show.out, true);
  ASSERT_FALSE(shown.empty()) << show.out;
  EXPECT_EQ(shown.at("[0].error"),
            "string \"line 9 (antislide): 'fünf' ist kein gültiger Integerwert.\"");
  EXPECT_EQ(shown.count("[0].name"), 0u);
  EXPECT_EQ(shown.at("[2].name"), "string \"Speedy\"");
  EXPECT_EQ(shown.at("[3].steering.value"), "string \"schnell\"");
  EXPECT_EQ(shown.at("[5].file"), "string \"Cars/umlaut.car\"");
  EXPECT_EQ(shown.at("[5].topspeed"), "number 320");
}

}  // namespace
}  // namespace qvtest
