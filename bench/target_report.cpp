// SPDX-License-Identifier: GPL-3.0-or-later
#include "target_report.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

namespace qv::bench {
namespace {

// One frame at 120 Hz lasts about 8.33 ms, so a step of 2 ms counts as 0.24 of a frame for
// kFrameFractionBelow.
constexpr double kFrameSeconds = 1.0 / 120.0;

// One entry per benchmark name, filled by FigureCollector from that benchmark's median run or from
// its only run.
struct Figure {
  double seconds = 0;         // real time per iteration
  double bytesPerSecond = 0;  // 0 when the benchmark processes no bytes
};

// Turns a time in the benchmark's own unit into seconds, so figures in different units compare
// directly; for example, 250 microseconds becomes 0.00025.
double Seconds(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return value * 1e-9;
    case benchmark::kMicrosecond:
      return value * 1e-6;
    case benchmark::kMillisecond:
      return value * 1e-3;
    case benchmark::kSecond:
      return value;
  }
  return value;
}

// The name as registered, without the suffix UseRealTime adds.
std::string PlainName(std::string name) {
  // Targets name benchmarks as they were registered, so "Foo/real_time" has to become "Foo" before
  // lookup.
  constexpr std::string_view kSuffix = "/real_time";
  if (name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
  return name;
}

// Keeps the median of every benchmark (or its only run) while printing as usual.
class FigureCollector : public benchmark::ConsoleReporter {
 public:
  // The library colours only the reporter it makes itself; this one follows the terminal.
  FigureCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  // Prints the runs first, then keeps only error-free "median" aggregates or iteration runs
  // without repetitions. A later run of the same name overwrites the earlier one.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!median && !single) continue;
      Figure& figure = figures[PlainName(run.run_name.str())];
      figure.seconds = Seconds(run.GetAdjustedRealTime(), run.time_unit);
      // The counter exists only when the benchmark reported bytes processed; otherwise
      // bytesPerSecond stays 0.
      if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end()) {
        figure.bytesPerSecond = it->second.value;
      }
    }
  }
  std::map<std::string, Figure> figures;
};

struct Verdict {
  double value;
  bool met;
};

// Returns false when a figure the check needs is absent. Frame fractions need only the subject,
// time ratios also need the baseline, and the byte checks need both throughputs above zero. For
// example, a subject at 80 MB/s against a baseline at 100 MB/s gives 1.25 for time per byte, which
// misses a limit of 0.2.
bool Judge(const Target& target, const std::map<std::string, Figure>& figures, Verdict& out) {
  const auto subject = figures.find(target.subject);
  if (subject == figures.end()) return false;
  if (target.check == Check::kFrameFractionBelow) {
    out.value = subject->second.seconds / kFrameSeconds;
    out.met = out.value < target.limit;
    return true;
  }
  const auto baseline = figures.find(target.baseline);
  if (baseline == figures.end()) return false;
  if (target.check == Check::kTimeRatioAtMost || target.check == Check::kTimeRatioInfo) {
    out.value = subject->second.seconds / baseline->second.seconds;
    out.met = out.value <= target.limit;
    return true;
  }
  const double s = subject->second.bytesPerSecond;
  const double b = baseline->second.bytesPerSecond;
  // A zero here means no bytes were counted, and dividing by it would give no usable ratio.
  if (s <= 0 || b <= 0) return false;
  if (target.check == Check::kThroughputAtLeast || target.check == Check::kThroughputInfo) {
    out.value = s / b;
    out.met = out.value >= target.limit;
  } else {
    out.value = b / s;  // time per byte of the subject over that of the baseline
    out.met = std::fabs(out.value - 1) <= target.limit;
  }
  return true;
}

// An empty rule marks an info-only check. "?" is returned only for a value outside the enum.
const char* Rule(Check check) {
  switch (check) {
    case Check::kThroughputAtLeast:
      return ">=";
    case Check::kTimePerByteWithin:
      return "1 +-";
    case Check::kFrameFractionBelow:
      return "<";
    case Check::kTimeRatioAtMost:
      return "<=";
    case Check::kThroughputInfo:
    case Check::kTimePerByteInfo:
    case Check::kTimeRatioInfo:
      return "";
  }
  return "?";
}

}  // namespace

int RunAndReport(int argc, char** argv, std::span<const Target> targets) {
  // Defaults first, so the same flags given by the caller win.
  std::vector<char*> args = {argv[0]};
  // Static arrays give the writable char storage that Initialize needs, since it takes char** and
  // drops the flags it consumes.
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {repetitions, interleave, aggregates});
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  // Anything still left after Initialize is a flag the library did not recognise.
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  FigureCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();

  std::printf("\n%-58s %12s  %-10s %s\n", "Target (medians of one interleaved run)", "measured",
              "goal", "");
  bool all = true;
  for (const Target& target : targets) {
    Verdict verdict;
    if (!Judge(target, collector.figures, verdict)) {
      // A filter left one side out: nothing to compare, and nothing to count either way.
      std::printf("%-58s %12s  not measured\n", target.label, "-");
      continue;
    }
    // Info rows print the value alone and never change the exit code.
    if (*Rule(target.check) == '\0') {  // shown, not judged
      std::printf("%-58s %12.6g\n", target.label, verdict.value);
      continue;
    }
    std::printf("%-58s %12.6g  %-4s %-5g %s\n", target.label, verdict.value, Rule(target.check),
                target.limit, verdict.met ? "met" : "MISSED");
    all = all && verdict.met;
  }
  // Exits with 2 when any judged target was missed; targets that were not measured count neither
  // way.
  return all ? 0 : 2;
}

}  // namespace qv::bench
