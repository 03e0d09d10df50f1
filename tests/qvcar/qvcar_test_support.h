// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the qvcar program as a child process in a folder of its own that holds a copy
// of the qvcar fixtures in "Cars".

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace qvtest {

struct QvcarRun {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Where qvcar's standard input comes from and its standard output goes.
struct Streams {
  std::string input;   // fed through a pipe; empty: none, the pipe is closed at once
  std::string output;  // a file to write standard output to instead of QvcarRun::out
};

// Runs qvcar with `args` in `folder`, with `environment` entries ("NAME=value") added
// to LC_ALL=C.UTF-8 and TZ=UTC.
QvcarRun RunQvcar(const std::vector<std::string>& args, const std::filesystem::path& folder,
                  const std::vector<std::string>& environment = {}, const Streams& streams = {});

// A shell script that runs qvcar with its arguments, for tests that run command lines
// through sh: under an emulator it starts qvcar through the emulator.
std::string QvcarScript();

// The bytes without their line number `line` (1-based, CR LF ended): a written car
// apart from the time it was written.
std::string WithoutLine(const std::string& bytes, int line);
// Line `line` (1-based) without its CR LF.
std::string Line(const std::string& bytes, int line);

// What write --in-place and set tell of Cars/steering_fails.car, whose leave pass
// fails, when they leave it as it is.
inline constexpr char kSteeringFailsNotWritten[] =
    "Cars/steering_fails.car: line 17 (steering): 'schnell' ist kein gültiger "
    "Gleitkommawert.\nCars/steering_fails.car: not written (--force writes it anyway)\n";

// One run of qvcar and what it must give: this standard output, standard error and
// exit status.
struct CommandCase {
  const char* what;
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err = "";
};

// A fresh working folder with the fixtures in "Cars", removed afterwards.
class QvcarTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QvcarRun Qvcar(const std::vector<std::string>& args,
                 const std::vector<std::string>& environment = {}) const {
    return RunQvcar(args, dir_, environment);
  }
  // With `input` on standard input.
  QvcarRun QvcarWithInput(const std::vector<std::string>& args, const std::string& input) const {
    return RunQvcar(args, dir_, {}, {input, ""});
  }
  void ExpectRuns(std::span<const CommandCase> cases) const;
  std::filesystem::path Path(const std::string& relative) const { return dir_ / relative; }
  // A file from the fixtures folder (tests/fixtures/qvcar).
  static std::string Fixture(const std::string& relative);

  std::filesystem::path dir_;
};

// The suites, each named for the behaviour its tests cover; every one runs qvcar in a
// QvcarTest folder.
using Help = QvcarTest;             // --help, help COMMAND and --version
using Arguments = QvcarTest;        // options, their values and refused command lines
using Check = QvcarTest;            // check's report, warnings and failures
using Show = QvcarTest;             // show as text
using Json = QvcarTest;             // show --json and check --json
using Diff = QvcarTest;             // diff's fields and exit status
using Write = QvcarTest;            // write: what it saves, where and when it refuses
using New = QvcarTest;              // new: a base car saved
using Set = QvcarTest;              // set: values typed into cars and saved
using StandardStreams = QvcarTest;  // - as standard input and output, pipes and FIFOs
using Paths = QvcarTest;            // folders, second names of a file, paths as printed
using TerminalEscapes = QvcarTest;  // what a car or a file name holds, escaped
using SystemErrors = QvcarTest;     // the system's words for a failed file operation

}  // namespace qvtest
