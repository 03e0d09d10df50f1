// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the save on POSIX share: cars of a chosen size, a child that has
// become the user nobody, and a folder of the test's own with the file systems it
// mounts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "car_error.h"
#include "car_file.h"
#include "failing_save_syscalls.h"
#include "failure_of.h"
#include "file_bytes.h"
#include "save_syscalls.h"

namespace qv::savetest {

namespace fs = std::filesystem;
using qvtest::FailingSaveSyscalls;
using qvtest::FailureOf;
using qvtest::ReadBytes;
using qvtest::SaveFault;

inline const LocalDateTime kWhen{2004, 8, 18, 14, 5, 9};
inline const RegionalSettings kGerman{"dd.MM.yyyy", ":", true, false, "", "", false};
inline constexpr uid_t kNobody = 65534;
inline constexpr size_t kMB = 1024 * 1024;

inline std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A car of about `bytes` bytes whose name tells it apart.
inline CarDefinition CarOf(const std::string& name, size_t bytes) {
  CarDefinition car;
  car.Name = name;
  car.Description.clear();
  const std::string line(94, name.empty() ? 'x' : name[0]);
  for (size_t size = 0; size < bytes; size += line.size() + 6) car.Description.push_back(line);
  return car;
}

inline std::string TextOf(const CarDefinition& car) {
  return CarFileText(car, "18.08.2004 14:05:09");
}

// The value of the extended attribute `name` of `path`, "(none)" where it has none.
inline std::string Attribute(const std::string& path, const char* name) {
  char value[1024];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? "(none)" : std::string(value, static_cast<size_t>(size));
}

inline bool Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `body` in a child that has become the unprivileged user nobody; its exit
// status is what `body` returned, 100 if the drop failed.
inline int AsNobody(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DurableSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-durable-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  }
  void TearDown() override {
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    fs::remove_all(dir_);
  }
  std::string In(const std::string& name) const { return (dir_ / name).string(); }

  // A tmpfs of `size` at `folder`, or a reason why there is none.
  std::string MountTmpfs(const std::string& folder, const std::string& size) {
    fs::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0755").c_str()) !=
        0) {
      return std::string("cannot mount a tmpfs (") + std::strerror(errno) +
             "); it needs root with CAP_SYS_ADMIN";
    }
    mounts_.push_back(folder);
    return "";
  }

  // A file system made by the command `mkfs` on an image of `size` ("160M"), loop-mounted
  // at `folder`, or a reason why there is none.
  std::string MountImage(const std::string& mkfs, const std::string& size,
                         const std::string& folder) {
    if (::geteuid() != 0) return "needs root to mount a loop device";
    const std::string image = folder + ".img";
    fs::create_directories(folder);
    if (!Shell("truncate -s " + size + " " + image + " && " + mkfs + " " + image)) {
      return "'" + mkfs + "' failed: the tool or the file system is missing here";
    }
    if (!Shell("mount -o loop " + image + " " + folder)) {
      return "cannot loop-mount the image (no loop devices, or no kernel support for it)";
    }
    mounts_.push_back(folder);
    return "";
  }

  fs::path dir_;
  std::vector<std::string> mounts_;
};

inline ino_t InodeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A folder closed to new files (root's, 0755) holding a car that nobody may write:
// nobody's saves go in place.
class InPlaceSaveTest : public DurableSaveTest {
 protected:
  void SetUp() override {
    DurableSaveTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the car to another user";
    folder_ = In("closed");
    fs::create_directories(folder_);
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    path_ = folder_ + "/mine.car";
  }
  void PutOldCar(const CarDefinition& car) {
    WriteCarFile(car, path_, kWhen, kGerman);
    ASSERT_EQ(::chown(path_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
  }
  std::string folder_, path_;
};

}  // namespace qv::savetest
