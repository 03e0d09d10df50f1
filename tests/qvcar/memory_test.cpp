// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar on hostile files of about 100 MB: every command stays within three times
// what it reads plus 50 MB, whatever it prints.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../sanitized_build.h"

// posix_spawn takes the environment to hand the child as an argument, so qvcar runs with this
// test's environment unchanged.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// One unit serves as the write block, the size each file must exceed and the memory limit's
// margin: a limit of 3 * read + 50 * kMB.
constexpr size_t kMB = 1024 * 1024;

// Writes `head`, then `count` pieces, then `tail`, a megabyte at a time, so this
// process never holds the file: a child started from it would count it as its own.
size_t WriteBig(const fs::path& path, const std::string& head, size_t count,
                const std::function<std::string(size_t)>& piece, const std::string& tail) {
  // When the file cannot be opened, 0 comes back, and the caller's check that the size exceeds 90
  // MB then stops the test.
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return 0;
  std::string block = head;
  for (size_t i = 0; i < count; ++i) {
    block += piece(i);
    // A block is written once it reaches a megabyte, so it holds at most a megabyte plus one
    // piece: with a head of 36 bytes and 1024-byte pieces, it is flushed after the 1024th piece at
    // 1048612 bytes.
    if (block.size() >= kMB) {
      std::fwrite(block.data(), 1, block.size(), out);
      block.clear();
    }
  }
  // The tail joins whatever is left over, so the last write is under a megabyte plus the tail.
  block += tail;
  std::fwrite(block.data(), 1, block.size(), out);
  std::fclose(out);
  // The size is read back from the file system, so the caller sees what actually reached the disk,
  // not what was meant.
  return fs::file_size(path);
}

// status stays -1 when the spawn fails or the child ends by a signal; seconds is wall-clock time
// from spawn to reaped exit.
struct Measured {
  int status = -1;
  double seconds = 0;
  size_t peakBytes = 0;
};

// Runs qvcar with its output thrown away, and measures its peak memory.
Measured RunMeasured(const std::vector<std::string>& args) {
  std::vector<std::string> all = {QV_QVCAR_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Each pointer points into `all`, which must outlive the spawn.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output goes to /dev/null, so nothing on this side holds what qvcar prints; only qvcar's own
  // buffering counts towards its peak.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child;
  Measured m;
  // On a failed spawn, m still holds status -1, which the test reports as not ending normally.
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) return m;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  struct rusage usage {};
  // wait4 reaps the child and fills its resource usage, which holds the child's peak resident
  // size.
  wait4(child, &status, 0, &usage);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // On Linux ru_maxrss counts kilobytes, hence the factor of 1024.
  m.peakBytes = static_cast<size_t>(usage.ru_maxrss) * 1024;
  return m;
}

TEST(QvcarMemory, HostileFilesStayWithinThreeTimesTheirSizeInEveryCommand) {
#ifdef QV_QVCAR_LAUNCHER
  GTEST_SKIP() << "under an emulator the peak memory is the emulator's";
#endif
  if (kSanitizedBuild) GTEST_SKIP() << "under AddressSanitizer the peak memory is the sanitizer's";
  // The process id in the name keeps test runs started at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("qvcar-memory-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const struct {
    const char* name;
    std::function<size_t(const fs::path&)> write;
    // The exit status that check must give for this file; other commands are checked only for
    // ending normally.
    int checkStatus;
  } files[] = {
      {"largest count, then 100 MB of bare CRs",
       [](const fs::path& p) {
         // 100 * 1024 pieces of 1024 bytes make 100 MB; 2147483647 is the largest 32-bit signed
         // int, as a line count.
         return WriteBig(
             p, "Car\r\nCR\r\n  description 2147483647\r\n", 100 * 1024,
             [](size_t) { return std::string(1024, '\r'); }, "");
       },
       0},
      {"100 MB description count",
       [](const fs::path& p) {
         // The count's digits run for 100 MB and end in 'x', so check must refuse the file with
         // status 1.
         return WriteBig(
             p, "Car\r\nCount\r\n  description ", 100 * 1024,
             [](size_t) { return std::string(1024, '7'); }, "x\r\nEnd\r\n");
       },
       1},
      {"100 MB antislide text",
       [](const fs::path& p) {
         return WriteBig(
             p, "Car\r\nFlags\r\n  antislide ", 100 * 1024,
             [](size_t) { return std::string(1024, 'a'); }, "\r\nEnd\r\n");
       },
       1},
      // Beyond ASCII a byte is up to three in UTF-8: a message quoting the line must
      // not be converted whole.
      {"100 MB antislide text of euro signs",
       [](const fs::path& p) {
         return WriteBig(
             p, "Car\r\nFlags\r\n  antislide ", 100 * 1024,
             [](size_t) { return std::string(1024, '\x80'); }, "\r\nEnd\r\n");
       },
       1},
      {"11 million description lines",
       [](const fs::path& p) {
         // One line per counted description line, so the count in the header matches the lines
         // that follow and check passes.
         return WriteBig(
             p, "Car\r\nLong\r\n  description 11000000\r\n", 11000000,
             [](size_t i) { return "    line " + std::to_string(i) + "\r\n"; }, "End\r\n");
       },
       0},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const fs::path path = dir / "hostile.car";
    const size_t size = file.write(path);
    // A file that did not reach 90 MB means it was not written, and measuring qvcar on it would
    // prove nothing.
    ASSERT_GT(size, 90 * kMB);
    const struct {
      std::vector<std::string> args;
      // diff is given the same path twice, so it reads the file twice and its limit doubles.
      size_t read;  // bytes of cars the command reads
    } commands[] = {
        {{"check", path}, size},
        {{"show", path}, size},
        {{"show", path, "--json"}, size},
        {{"diff", path, path}, 2 * size},
        {{"write", path, "-o", "-"}, size},
        {{"check", path, "--json"}, size},
        {{"set", "grip=1", "--force", "-o", "-", path}, size},
    };
    for (const auto& command : commands) {
      const Measured m = RunMeasured(command.args);
      std::string what = command.args[0];
      // Starting at index 2 skips args[1]: for every command but set it is the file's path, the
      // same in every line.
      for (size_t i = 2; i < command.args.size(); ++i) what += " " + command.args[i];
      std::printf("  %s, %s (%.0f MB): %.1f s, peak %.0f MB\n", what.c_str(), file.name,
                  size / double(kMB), m.seconds, m.peakBytes / double(kMB));
      EXPECT_NE(m.status, -1) << what << " did not end normally";
      if (command.args[0] == "check") {
        EXPECT_EQ(m.status, file.checkStatus) << what;
      }
      // For a 100 MB file the limit is 350 MB, and for diff, which reads 200 MB, 650 MB.
      EXPECT_LT(m.peakBytes, 3 * command.read + 50 * kMB) << what;
    }
    // The file is removed before the next one is written, so at most one hostile file lies on disk
    // at a time.
    fs::remove(path);
  }
  fs::remove_all(dir);
}

}  // namespace
