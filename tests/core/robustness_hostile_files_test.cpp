// SPDX-License-Identifier: GPL-3.0-or-later
// Files nobody should pick but somebody will: empty, enormous, without line ends,
// with every byte value, absurd counts, a folder, a file that is gone. Each loads or
// fails with its message; the big ones load in time linear in their size and with a
// peak memory under three times their size plus 50 MB, measured in a child process.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../sanitized_build.h"
#include "car_definition.h"
#include "car_error.h"
#include "car_file.h"
#include "round_trip_rule.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Change = std::function<void(CarDefinition&)>;

constexpr size_t kMB = 1024 * 1024;

CarDefinition WithFlagsCleared() {
  CarDefinition car;
  car.antislide_1 = car.antislide_2 = car.antislide_3 = false;
  return car;
}

// Every byte value that a line can hold: all but CR, LF and Ctrl-Z.
std::string LineBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n' && b != 0x1a) bytes += static_cast<char>(b);
  }
  return bytes;
}

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

class ReadingHostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv_hostile_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  fs::path dir_;
};

TEST_F(ReadingHostileFiles, SmallFilesLoadAsTheirBytesSay) {
  const std::string bytes = LineBytes();
  const struct {
    const char* what;
    std::string file;
    Change change;
  } cases[] = {
      {"0 bytes", "", [](CarDefinition&) {}},
      {"NUL bytes in values",
       std::string("Car\r\nA\0B\r\n  grip 2\0"
                   "0\r\n  mask \0 1\r\nEnd\r\n",
                   38),
       [](CarDefinition& c) {
         c.Name = std::string("A\0B", 3);
         c.grip = std::string(
             "2\0"
             "0",
             3);
         c.mask = std::string(1, '\0');
         c.mask_x = "1";
         c.mask_y = c.mask_w = c.mask_h = "";
       }},
      {"every byte a line can hold, as name and as value",
       "Car\r\n" + bytes + "\r\n  enginesample " + bytes + "\r\nEnd\r\n",
       [&](CarDefinition& c) { c.Name = c.enginesample = bytes; }},
      {"every byte value in order: lines up to the Ctrl-Z, none with a key", AllBytes(),
       [](CarDefinition&) {}},
      {"CR-only line ends", "Car\rSpeedy\r  grip 7\rEnd\r  weight 9\r",
       [](CarDefinition& c) {
         c.Name = "Speedy";
         c.grip = "7";
       }},
      {"LF-only line ends", "Car\nSpeedy\n  grip 7\nEnd\n  weight 9\n",
       [](CarDefinition& c) {
         c.Name = "Speedy";
         c.grip = "7";
       }},
      {"a Ctrl-Z in the middle", "Car\r\nA\r\n  grip 1\x1a\r\n  weight 5\r\nEnd\r\n",
       [](CarDefinition& c) {
         c.Name = "A";
         c.grip = "1";
       }},
      {"count 2147483647 with three lines",
       "  description 2147483647\r\n    a\r\n    b\r\n    c\r\n",
       [](CarDefinition& c) {
         c.Description = {"a", "b", "c"};
       }},
      {"count $7FFFFFFF with three lines and no last line end",
       "  description $7FFFFFFF\r\n    a\r\n    b\r\n    c",
       [](CarDefinition& c) {
         c.Description = {"a", "b", "c"};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CarDefinition car;
    ReadCarFile(car, Write("hostile.car", c.file));
    CarDefinition want = WithFlagsCleared();
    c.change(want);
    EXPECT_EQ(CarDifferences(car, want), "");
  }
}

TEST_F(ReadingHostileFiles, WhatIsNoFileFailsWithItsMessage) {
  fs::create_directory(Path("folder.car"));
  const std::string gone = Write("gone.car", "Car\r\nGone\r\n");
  fs::remove(gone);
  const struct {
    const char* what;
    std::string path;
    const char* message;
  } cases[] = {
      {"a folder in place of the file", Path("folder.car"), "Dateizugriff verweigert"},
      {"a file that vanished after it was chosen", gone, "Datei nicht gefunden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CarDefinition car;
    std::string failure;
    try {
      ReadCarFile(car, c.path);
    } catch (const CarError& e) {
      failure = e.message();
    }
    EXPECT_EQ(failure, c.message);
    EXPECT_EQ(CarDifferences(car, WithFlagsCleared()), "");
    EXPECT_FALSE(car.antislide_1 || car.antislide_2 || car.antislide_3);
  }
}

// A big file written in pieces, so the test itself never holds it in memory.
struct BigFile {
  std::string head;
  std::function<std::string(size_t i)> piece;  // the i-th repeated piece
  size_t pieces;
  std::string tail;
};

size_t WriteBig(const std::string& path, const BigFile& file) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return 0;
  std::string block = file.head;
  size_t size = 0;
  for (size_t i = 0; i < file.pieces; ++i) {
    block += file.piece(i);
    if (block.size() >= kMB) {
      size += std::fwrite(block.data(), 1, block.size(), out);
      block.clear();
    }
  }
  block += file.tail;
  size += std::fwrite(block.data(), 1, block.size(), out);
  std::fclose(out);
  return size;
}

struct ChildRun {
  std::string failure;  // what the child found wrong, or how it ended
  double cpuSeconds;
  size_t peakBytes;
};

// Runs `check` in a forked child: its peak memory is then the load's alone. The
// child sends what it found wrong through a pipe.
ChildRun InChild(const std::function<std::string()>& check) {
  int channel[2];
  if (pipe(channel) != 0) return {"pipe failed", 0, 0};
  const pid_t child = fork();
  if (child < 0) return {"fork failed", 0, 0};
  if (child == 0) {
    close(channel[0]);
    std::string failure;
    try {
      failure = check();
    } catch (const std::exception& e) {
      failure = std::string("threw: ") + e.what();
    }
    const ssize_t ignored = write(channel[1], failure.data(), failure.size());
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::string failure;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, n);
  close(channel[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    failure += " (the child did not end normally)";
  const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return {failure, cpu, static_cast<size_t>(usage.ru_maxrss) * 1024};
}

struct BigCase {
  const char* what;
  std::function<BigFile(size_t scale)> file;  // scale 1 and 10
  std::function<std::string(const CarDefinition&, size_t scale)> check;
  // For a file the reader must refuse: checks the failure, without copying it.
  std::function<std::string(const CarError&, size_t scale)> checkFailure = nullptr;
};

// "'<size bytes from `first` to `last`>' ist kein gültiger Integerwert", checked
// without a copy.
std::string QuotesWhole(const CarError& e, size_t size, char first, char last) {
  const std::string& m = e.message();
  const std::string_view after = "' ist kein gültiger Integerwert";
  if (m.size() != size + 1 + after.size()) return "message of " + std::to_string(m.size());
  if (m.front() != '\'' || m[1] != first || m[size] != last || !m.ends_with(after)) {
    return "message bytes differ";
  }
  return "";
}

// Under AddressSanitizer a child's peak memory is mostly the sanitizer's: the parent's
// quarantine it inherits, its own quarantine and shadow memory. There the big files
// are only loaded and checked, at the small size; the plain build measures them.
constexpr bool kMeasured = !kSanitizedBuild;

TEST_F(ReadingHostileFiles, BigFilesLoadInLinearTimeAndBoundedMemory) {
  constexpr size_t kSmallMB = 10;
  const BigCase cases[] = {
      {"no line end, bytes that are no key",
       [](size_t scale) {
         return BigFile{"", [](size_t) { return std::string(1024, 'x'); }, kSmallMB * scale * 1024,
                        ""};
       },
       [](const CarDefinition& car, size_t) { return CarDifferences(car, WithFlagsCleared()); }},
      {"Car and a name without a line end",
       [](size_t scale) {
         return BigFile{"Car\r\n", [](size_t i) { return std::string(1024, 'a' + i % 26); },
                        kSmallMB * scale * 1024, ""};
       },
       [](const CarDefinition& car, size_t scale) -> std::string {
         const size_t size = kSmallMB * scale * kMB;
         if (car.Name.size() != size)
           return "name of " + std::to_string(car.Name.size()) + " bytes";
         if (car.Name.front() != 'a' ||
             car.Name.back() != static_cast<char>('a' + (size / 1024 - 1) % 26)) {
           return "name bytes differ";
         }
         CarDefinition want = WithFlagsCleared();
         want.Name = car.Name;
         return CarDifferences(car, want);
       }},
      {"1,000,000 description lines (100,000 in the small run)",
       [](size_t scale) {
         return BigFile{"Car\r\nLong\r\n  description " + std::to_string(100000 * scale) + "\r\n",
                        [](size_t i) { return "    line " + std::to_string(i) + "\r\n"; },
                        100000 * scale, "  grip 7\r\nEnd\r\n"};
       },
       [](const CarDefinition& car, size_t scale) -> std::string {
         const size_t lines = 100000 * scale;
         if (car.Description.size() != lines) {
           return std::to_string(car.Description.size()) + " lines";
         }
         if (car.Description.back() != "line " + std::to_string(lines - 1)) return "last line";
         if (car.grip != "7") return "grip after the description: " + car.grip;
         return "";
       }},
      {"the largest description count, then 10 MB (100 MB) of bare CRs",
       [](size_t scale) {
         return BigFile{"Car\r\nCR\r\n  description 2147483647\r\n",
                        [](size_t) { return std::string(1024, '\r'); }, kSmallMB * scale * 1024,
                        ""};
       },
       [](const CarDefinition& car, size_t scale) -> std::string {
         const size_t lines = kSmallMB * scale * kMB;  // one empty line per CR
         if (car.Description.size() != lines) {
           return std::to_string(car.Description.size()) + " lines";
         }
         for (const std::string_view line : car.Description) {
           if (!line.empty()) return "a line that is not empty";
         }
         return "";
       }},
      {"a description count of 10 MB (100 MB) that is no integer",
       [](size_t scale) {
         return BigFile{"  description ", [](size_t) { return std::string(1024, '7') + "x"; },
                        kSmallMB * scale * 1024 * 1024 / 1025, "\r\n"};
       },
       nullptr,
       [](const CarError& e, size_t scale) {
         return QuotesWhole(e, kSmallMB * scale * 1024 * 1024 / 1025 * 1025, '7', 'x');
       }},
      {"an antislide text of 10 MB (100 MB)",
       [](size_t scale) {
         return BigFile{"  antislide ", [](size_t) { return std::string(1024, 'a'); },
                        kSmallMB * scale * 1024, ""};
       },
       nullptr,
       [](const CarError& e, size_t scale) {
         return QuotesWhole(e, kSmallMB * scale * kMB, 'a', 'a');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChildRun runs[2];
    size_t sizes[2];
    for (int big = 0; big < (kMeasured ? 2 : 1); ++big) {
      const size_t scale = big ? 10 : 1;
      const std::string path = Path("big.car");
      sizes[big] = WriteBig(path, c.file(scale));
      ASSERT_GT(sizes[big], 0u);
      runs[big] = InChild([&] {
        CarDefinition car;
        try {
          ReadCarFile(car, path);
        } catch (const CarError& e) {
          return c.checkFailure ? c.checkFailure(e, scale) : "failed: " + e.message().substr(0, 80);
        }
        return c.checkFailure ? std::string("no failure") : c.check(car, scale);
      });
      fs::remove(path);
      EXPECT_EQ(runs[big].failure, "") << "scale " << scale;
      if (!kMeasured) continue;
      const size_t bound = 3 * sizes[big] + 50 * kMB;
      EXPECT_LT(runs[big].peakBytes, bound) << sizes[big] << " bytes took " << runs[big].peakBytes;
      std::printf("  %s, %.1f MB: %.3f s CPU, peak %.1f MB\n", c.what, sizes[big] / double(kMB),
                  runs[big].cpuSeconds, runs[big].peakBytes / double(kMB));
    }
    if (!kMeasured) continue;
    // Time per MB of the big file within three times that of the small one, and 0.25 s
    // more: a small run of a few milliseconds is mostly the clock's ticks, and the big
    // run's fresh pages cost the kernel time on a loaded machine (0.259 s against a
    // bound of 0.252 s was seen with two builds beside it). Work that grows with the
    // square of the file takes ten times the linear figure and stays over the bound.
    const double linear = runs[0].cpuSeconds * sizes[1] / sizes[0];
    EXPECT_LT(runs[1].cpuSeconds, 3 * linear + 0.25) << "time grows faster than the file";
  }
}

}  // namespace
}  // namespace qv
