// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the registered benchmarks with repetitions in random interleaved order (so
// background load falls on a benchmark and its baseline alike), then prints every
// target as a ratio of medians measured in that one run.

#include <span>
#include <string>

namespace qv::bench {

enum class Check {
  kThroughputAtLeast,   // subject bytes/s divided by baseline bytes/s >= limit
  kTimePerByteWithin,   // subject time per byte over baseline's stays within 1 +- limit
  kFrameFractionBelow,  // subject time per iteration over a 120 Hz frame < limit
  kThroughputInfo,      // subject bytes/s divided by baseline bytes/s, no goal
  kTimePerByteInfo,     // subject time per byte over baseline's, no goal
  kTimeRatioAtMost,     // subject time per iteration over baseline's <= limit
  kTimeRatioInfo,       // subject time per iteration over baseline's, no goal
};

struct Target {
  const char* label;
  std::string subject;   // benchmark name
  std::string baseline;  // benchmark name; unused for kFrameFractionBelow
  Check check;
  double limit;
};

// Returns 0 when every measured target was met, 2 when one was missed, 1 on a bad
// command line. Flags given on the command line override the defaults here.
int RunAndReport(int argc, char** argv, std::span<const Target> targets);

}  // namespace qv::bench
