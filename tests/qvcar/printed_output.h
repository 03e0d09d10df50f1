// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What qvcar's own functions print on standard output and standard error, caught in
// this process.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "program.h"

namespace qv::cli {

// What `print` writes to standard output.
inline std::string PrintedBy(const std::function<void()>& print) {
  ::testing::internal::CaptureStdout();
  print();
  return ::testing::internal::GetCapturedStdout();
}

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// RunProgram on `args` (without the program's name), in this process.
inline ProgramRun RunInProcess(const std::vector<const char*>& args) {
  ProgramRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.status = RunProgram(std::span<const char* const>(args.data(), args.size()));
  run.err = ::testing::internal::GetCapturedStderr();
  run.out = ::testing::internal::GetCapturedStdout();
  return run;
}

}  // namespace qv::cli
