// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a program as a child process and measures it from outside: wall time from
// fork to exit and its peak resident memory as the kernel accounts it.

#include <string>
#include <vector>

namespace qv::bench {

struct ChildRun {
  bool exitedZero;     // exited normally with status 0
  double seconds;      // wall time from fork to reaping
  long peakKilobytes;  // ru_maxrss of the child; the kernel counts this process's own
                       // peak at the fork into it, so keep this one small
};

// Runs `argv` (argv[0] a path) in `folder` with `environment` entries ("NAME=value")
// added to this process's environment. Its standard output and error go to the file
// `output` (created or emptied), e.g. "/dev/null".
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& folder,
                  const std::vector<std::string>& environment, const std::string& output);

// The folder of the running program, for finding its sibling programs.
std::string OwnFolder();

double Median(std::vector<double> values);

}  // namespace qv::bench
