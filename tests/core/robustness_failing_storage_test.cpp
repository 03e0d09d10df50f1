// SPDX-License-Identifier: GPL-3.0-or-later
// Saving onto storage that fails: every system call of a save failing in turn, and a
// real file system that runs full. The user's earlier file must survive byte for byte,
// no temporary file may stay behind, and the message must name the cause.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "car_error.h"
#include "car_file.h"
#include "failing_save_syscalls.h"
#include "failure_of.h"
#include "file_bytes.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using qvtest::FailingSaveSyscalls;
using qvtest::FailureOf;
using qvtest::ReadBytes;
using qvtest::WriteBytes;

const LocalDateTime kWhen{2004, 8, 18, 14, 5, 9};
const RegionalSettings kGerman{"dd.MM.yyyy", ":", true, false, "", "", false};
const std::string kEarlier = "Car\r\nEarlier\r\nEnd\r\n";

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A description of about 300 KB: four full write buffers and a flush.
CarDefinition BigCar() {
  CarDefinition car;
  car.Description.assign(6000, std::string(48, 'd'));
  return car;
}

class SaveOnFailingStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv_failing_storage_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "mine.car").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The calls a save makes when nothing fails.
  std::vector<std::string> CallsOfASave(const CarDefinition& car) {
    FailingSaveSyscalls logged;
    WriteCarFile(car, path_, kWhen, kGerman);
    return logged.Calls();
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(SaveOnFailingStorage, EveryCallOfASaveFailingInTurn) {
  const CarDefinition car = BigCar();
  const std::string text = CarFileText(car, "18.08.2004 14:05:09");
  for (const bool existing : {true, false}) {
    if (existing) WriteBytes(path_, kEarlier);
    std::vector<std::string> calls = CallsOfASave(car);
    ASSERT_GE(std::count(calls.begin(), calls.end(), "write"), 5) << "the car is too small";
    // A new file is linked into place under its name; an existing one is renamed over.
    for (const char* call : {"open", "fsync", "close", "linkat", existing ? "rename" : "close"}) {
      ASSERT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    }
    for (size_t at = 0; at < calls.size(); ++at) {
      for (const auto& [error, message] :
           {std::pair{ENOSPC, "E/A-Fehler 28"}, std::pair{EIO, "E/A-Fehler 5"},
            std::pair{EDQUOT, "E/A-Fehler 122"}}) {
        const std::string label = std::string(existing ? "replacing, " : "new file, ") + calls[at] +
                                  " (call " + std::to_string(at + 1) + ") fails with " +
                                  std::strerror(error);
        SCOPED_TRACE(label);
        fs::remove(path_);
        if (existing) {
          WriteBytes(path_, kEarlier);
          ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
        }
        // The call at `at`, whatever its name, fails.
        FailingSaveSyscalls failing({{"", static_cast<int>(at) + 1, error}});
        const std::string failure = FailureOf([&] { WriteCarFile(car, path_, kWhen, kGerman); });
        const std::vector<std::string> made = failing.Calls();
        const int openDescriptors = failing.OpenDescriptors();

        EXPECT_EQ(openDescriptors, 0) << "a descriptor was left open";
        // Closing a descriptor that nothing was written to loses nothing: the save may
        // pass over that failure, and must then be complete.
        const bool harmless = calls[at] == "close" && std::find(calls.begin(), calls.begin() + at,
                                                                "write") == calls.begin() + at;
        if (harmless && failure.empty()) {
          EXPECT_EQ(ReadBytes(path_), text);
          EXPECT_EQ(Entries(dir_), std::vector<std::string>{"mine.car"});
          continue;
        }
        // The last open is the folder's, synced after the rename: a failure there is
        // reported as one that leaves the new car in place, and it is whole.
        const size_t folderOpen =
            calls.size() - 1 - (std::find(calls.rbegin(), calls.rend(), "open") - calls.rbegin());
        if (at >= folderOpen) {
          EXPECT_EQ(failure, std::string(message) + ". The new car is in '" + path_ +
                                 "', but its folder could not be flushed to disk: it may not "
                                 "survive a power cut");
          EXPECT_EQ(ReadBytes(path_), text);
          EXPECT_EQ(Entries(dir_), std::vector<std::string>{"mine.car"});
          continue;
        }
        EXPECT_EQ(failure, message);
        // After the failure only the temporary file's descriptor may still be closed;
        // removing the temporary file is clean-up, not the save going on.
        std::vector<std::string> after;
        std::copy_if(made.begin() + std::min(at + 1, made.size()), made.end(),
                     std::back_inserter(after),
                     [](const std::string& call) { return call != "unlink"; });
        EXPECT_LE(after.size(), 1u);
        for (const std::string& call : after) EXPECT_EQ(call, "close") << "the save went on";
        if (existing) {
          EXPECT_EQ(ReadBytes(path_), kEarlier);
          struct stat st;
          ASSERT_EQ(stat(path_.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0640u);
          EXPECT_EQ(Entries(dir_), std::vector<std::string>{"mine.car"});
        } else {
          EXPECT_EQ(Entries(dir_), std::vector<std::string>{});
        }
      }
    }
    fs::remove(path_);
  }
}

// A small tmpfs of its own: a file system that really runs full.
class SaveOnAFullDisk : public SaveOnFailingStorage {
 protected:
  void SetUp() override {
    SaveOnFailingStorage::SetUp();
    if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
      GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here (" << std::strerror(errno)
                   << "; it needs CAP_SYS_ADMIN, as root outside a restricted container)";
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    SaveOnFailingStorage::TearDown();
  }
  bool mounted_ = false;
};

TEST_F(SaveOnAFullDisk, ExistingFileSurvivesASaveThatDoesNotFit) {
  CarDefinition small;
  WriteCarFile(small, path_, kWhen, kGerman);
  const std::string earlier = ReadBytes(path_);
  ASSERT_FALSE(earlier.empty());

  EXPECT_EQ(FailureOf([&] { WriteCarFile(BigCar(), path_, kWhen, kGerman); }), "E/A-Fehler 28");
  EXPECT_EQ(ReadBytes(path_), earlier);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"mine.car"});

  // The failed attempt gave its space back: a car that fits is saved.
  small.Name = "Smaller";
  EXPECT_EQ(FailureOf([&] { WriteCarFile(small, path_, kWhen, kGerman); }), "");
  EXPECT_NE(ReadBytes(path_).find("Smaller"), std::string::npos);
}

}  // namespace
}  // namespace qv
