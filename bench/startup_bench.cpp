// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted frame: the editor against an empty Qt window of the
// same size (and, for context, that window with one label), all as whole processes on
// the offscreen platform, interleaved, each started in a fresh working folder (the
// editor creates "Cars" there).
// The figures are reported as measured, with no goal: a few milliseconds more than an
// empty window are nothing a user sees, and within the spread between runs here.
// Usage: qv-startup-bench [RUNS]   (default 20 of each)

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace qv::bench {
namespace {

constexpr int kWarmUpRuns = 2;  // fill the page cache and the font cache; not counted
const std::vector<std::string> kEnvironment = {"QT_QPA_PLATFORM=offscreen"};

// A ratio of the editor's median to another program's, printed with both medians.
struct InfoRow {
  const char* label;
  double editor;
  double other;
  const char* unit;
};

struct Series {
  std::vector<double> seconds;
  std::vector<double> peakMB;
};

// One start in a folder of its own, so every run finds no "Cars" and creates it.
bool Start(const std::vector<std::string>& argv, Series* into) {
  TempFolder folder;
  const ChildRun run = RunChild(argv, folder.path(), kEnvironment, "/dev/null");
  if (!run.exitedZero) return false;
  if (into) {
    into->seconds.push_back(run.seconds);
    into->peakMB.push_back(run.peakKilobytes / 1024.0);
  }
  return true;
}

// The editor's window size, read from what the editor prints at its first frame.
bool EditorSize(const std::string& editor, std::string& width, std::string& height) {
  TempFolder folder;
  const std::string out = folder.File("size.txt");
  if (!RunChild({editor}, folder.path(), kEnvironment, out).exitedZero) return false;
  // Qt's own notes on the error stream land in the same file; the size has its own line.
  std::ifstream printed(out);
  for (std::string line; std::getline(printed, line);) {
    std::istringstream words(line);
    std::string word;
    if (words >> word >> width >> height && word == "size") return true;
  }
  return false;
}

}  // namespace
}  // namespace qv::bench

int main(int argc, char** argv) {
  using namespace qv::bench;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  const std::string folder = OwnFolder();
  const std::string editor = folder + "/qv-startup-editor";
  std::string width, height;
  if (runs < 1 || !EditorSize(editor, width, height)) {
    std::fprintf(stderr, "the editor did not reach its first frame\n");
    return 1;
  }
  const std::vector<std::string> editorArgs = {editor};
  const std::vector<std::string> emptyArgs = {folder + "/qv-startup-empty", width, height};
  const std::vector<std::string> labelArgs = {folder + "/qv-startup-empty", width, height, "label"};

  for (int i = 0; i < kWarmUpRuns; ++i) {
    if (!Start(editorArgs, nullptr) || !Start(emptyArgs, nullptr) || !Start(labelArgs, nullptr)) {
      return 1;
    }
  }
  Series editorRuns, emptyRuns, labelRuns;
  const std::pair<const std::vector<std::string>*, Series*> kinds[] = {
      {&editorArgs, &editorRuns}, {&emptyArgs, &emptyRuns}, {&labelArgs, &labelRuns}};
  for (int i = 0; i < runs; ++i) {
    // Rotate which goes first, so a drift in background load falls on all alike.
    for (int k = 0; k < 3; ++k) {
      const auto& [args, series] = kinds[(i + k) % 3];
      if (!Start(*args, series)) {
        std::fprintf(stderr, "a start did not reach its first frame\n");
        return 1;
      }
    }
  }

  const double editorTime = Median(editorRuns.seconds), emptyTime = Median(emptyRuns.seconds);
  const double labelTime = Median(labelRuns.seconds);
  const double editorMB = Median(editorRuns.peakMB), emptyMB = Median(emptyRuns.peakMB);
  const double labelMB = Median(labelRuns.peakMB);
  const InfoRow rows[] = {
      {"(info) start-up time, editor / empty window", editorTime * 1e3, emptyTime * 1e3, "ms"},
      {"(info) start-up peak memory, editor / empty window", editorMB, emptyMB, "MB"},
      {"(info) start-up time, editor / window with a label", editorTime * 1e3, labelTime * 1e3,
       "ms"},
      {"(info) start-up peak memory, editor / window with a label", editorMB, labelMB, "MB"},
  };
  std::printf("%-58s %12s  %s\n", "Start-up to first frame (medians, offscreen)", "measured",
              "editor / other");
  for (const InfoRow& row : rows) {
    std::printf("%-58s %12.4g  %.1f / %.1f %s\n", row.label, row.editor / row.other, row.editor,
                row.other, row.unit);
  }
  std::printf("%d interleaved runs of each; window %sx%s\n", runs, width.c_str(), height.c_str());
  return 0;
}
