// SPDX-License-Identifier: GPL-3.0-or-later
// A save as crashes, power cuts, full disks and other writers meet it: the target is
// always the whole old or the whole new car, nothing is left beside it, and what the
// old file had (owner, group, mode, extended attributes, ACL) stays. Most of these
// need root: to mount file systems, and to hand files to another user.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "car_error.h"
#include "car_file.h"
#include "save_syscalls.h"
#include "save_test_support.h"

namespace qv {
namespace {

using namespace savetest;

// A power cut is a copy of the disk taken the moment the save returns: the copy,
// mounted, must hold the new car, whether it replaced a file or was new.
TEST_F(DurableSaveTest, PowerCutRightAfterTheSaveKeepsTheNewCar) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a loop device";
  const std::string image = In("disk.img"), copy = In("copy.img");
  const std::string live = In("live"), after = In("after");
  fs::create_directories(live);
  fs::create_directories(after);
  if (!Shell("truncate -s 64M " + image + " && mkfs.ext4 -q -F " + image) ||
      !Shell("mount -o loop " + image + " " + live)) {
    GTEST_SKIP() << "no loop-mounted ext4 here (mkfs.ext4 or mount -o loop failed; loop devices "
                    "missing?)";
  }
  mounts_.push_back(live);
  WriteCarFile(CarOf("Old", 4096), live + "/existing.car", kWhen, kGerman);
  ::sync();
  const CarDefinition car = CarOf("New", 300 * 1024);
  WriteCarFile(car, live + "/existing.car", kWhen, kGerman);
  WriteCarFile(car, live + "/created.car", kWhen, kGerman);
  ASSERT_TRUE(Shell("cp --sparse=always " + image + " " + copy));

  ::umount2(live.c_str(), 0);
  mounts_.pop_back();
  ASSERT_TRUE(Shell("mount -o loop " + copy + " " + after)) << "the copy does not mount";
  mounts_.push_back(after);
  EXPECT_EQ(ReadBytes(after + "/existing.car"), TextOf(car));
  EXPECT_EQ(ReadBytes(after + "/created.car"), TextOf(car));
  EXPECT_EQ(Entries(after),
            (std::vector<std::string>{"created.car", "existing.car", "lost+found"}));
}

// A save killed at any moment leaves the whole old or the whole new car and no
// temporary file; each round saves the car the file does not hold.
TEST_F(DurableSaveTest, KilledDuringA100MBSaveLeavesOneWholeCarAndNoTemporary) {
  const CarDefinition cars[2] = {CarOf("A", 100 * kMB), CarOf("B", 100 * kMB)};
  const std::string texts[2] = {TextOf(cars[0]), TextOf(cars[1])};
  const std::string path = In("big.car");
  WriteCarFile(cars[0], path, kWhen, kGerman);

  const auto saveInChild = [&](int which) {
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        WriteCarFile(cars[which], path, kWhen, kGerman);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    return child;
  };
  // How long one save takes here, for the moments to kill at.
  const auto start = std::chrono::steady_clock::now();
  int held = 1;
  int status = 0;
  ::waitpid(saveInChild(held), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto duration = std::chrono::steady_clock::now() - start;

  std::mt19937 random(20261214);
  int killed = 0;
  for (int round = 0; round < 8; ++round) {
    const int next = 1 - held;
    const pid_t child = saveInChild(next);
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(duration) *
                      std::uniform_real_distribution<double>(0.0, 1.1)(random);
    ::usleep(static_cast<useconds_t>(wait.count()));
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    killed += WIFSIGNALED(status) ? 1 : 0;
    const std::string now = ReadBytes(path);
    const bool isOld = now == texts[held], isNew = now == texts[next];
    ASSERT_TRUE(isOld || isNew) << "round " << round << ": " << now.size() << " bytes, a mixture";
    ASSERT_EQ(Entries(dir_), std::vector<std::string>{"big.car"}) << "round " << round;
    if (isNew) held = next;
  }
  std::printf("  %d of 8 saves killed before they ended\n", killed);
  EXPECT_GT(killed, 0) << "no save was killed: the test proves nothing";
}

TEST_F(InPlaceSaveTest, FullDiskFailsBeforeAByteOfTheOldCarChanges) {
  const std::string reason = MountTmpfs(folder_, "64k");
  if (!reason.empty()) GTEST_SKIP() << reason;
  PutOldCar(CarOf("Old", 8 * 1024));
  const std::string old = ReadBytes(path_);
  const ino_t inode = InodeOf(path_);
  const int result = AsNobody([&] {
    const std::string failure =
        FailureOf([&] { WriteCarFile(CarOf("Big", 300 * 1024), path_, kWhen, kGerman); });
    return failure == "E/A-Fehler 28" ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "1: not the full disk's message, 100: no drop to nobody";
  EXPECT_EQ(ReadBytes(path_), old);
  EXPECT_EQ(InodeOf(path_), inode) << "not saved in place";
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"mine.car"});
}

TEST_F(InPlaceSaveTest, AFailureAfterTheFirstBytesPutsTheOldCarBack) {
  PutOldCar(CarOf("Old", 200 * 1024));
  const std::string old = ReadBytes(path_);
  const ino_t inode = InodeOf(path_);
  const struct {
    SaveFault fault;
    const char* message;
  } cases[] = {
      {{"write", 2, EIO}, "E/A-Fehler 5"},      // after 64 KiB of the new car went out
      {{"write", 5, ENOSPC}, "E/A-Fehler 28"},  // the last, shorter write
      {{"ftruncate", 1, EIO}, "E/A-Fehler 5"},
      {{"fsync", 1, EIO}, "E/A-Fehler 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault.call + " " + std::to_string(c.fault.nth));
    const int result = AsNobody([&] {
      FailingSaveSyscalls failing({c.fault});
      const std::string failure =
          FailureOf([&] { WriteCarFile(CarOf("New", 300 * 1024), path_, kWhen, kGerman); });
      if (!failing.Reached()) return 2;
      return failure == c.message ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "1: wrong message, 2: the fault was not reached, 100: no drop";
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(InodeOf(path_), inode) << "not saved in place";
  }
  // Without a fault the same save goes through, in place.
  EXPECT_EQ(AsNobody([&] {
              return FailureOf([&] {
                       WriteCarFile(CarOf("New", 300 * 1024), path_, kWhen, kGerman);
                     }).empty()
                         ? 0
                         : 1;
            }),
            0);
  EXPECT_EQ(ReadBytes(path_), TextOf(CarOf("New", 300 * 1024)));
  EXPECT_EQ(InodeOf(path_), inode);
}

// Two saves in place at once (both nobody's) and one through the rename (root's),
// each saving its own car again and again: when all have ended, the file is one of
// the three cars, whole.
TEST_F(InPlaceSaveTest, WritersAtTheSameTimeLeaveOneWholeCar) {
  const CarDefinition cars[3] = {CarOf("Root", 1 * kMB), CarOf("Nobody", 2 * kMB),
                                 CarOf("Other", 3 * kMB / 2)};
  const std::string texts[3] = {TextOf(cars[0]), TextOf(cars[1]), TextOf(cars[2])};
  PutOldCar(cars[1]);
  for (int round = 0; round < 4; ++round) {
    std::vector<pid_t> children;
    for (int which = 0; which < 3; ++which) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child != 0) {
        children.push_back(child);
        continue;
      }
      if (which > 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
      for (int i = 0; i < 6; ++i) {
        if (!FailureOf([&] { WriteCarFile(cars[which], path_, kWhen, kGerman); }).empty()) {
          ::_exit(1);
        }
      }
      ::_exit(0);
    }
    for (const pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const std::string now = ReadBytes(path_);
    EXPECT_TRUE(now == texts[0] || now == texts[1] || now == texts[2])
        << "round " << round << ": " << now.size() << " bytes, a mixture";
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"mine.car"});
    // The rename made the file root's; nobody must be able to write it again.
    ASSERT_EQ(::chown(path_.c_str(), kNobody, kNobody), 0);
  }
}

// The ACL blob of system.posix_acl_access: owner rw, user 1 r, group r, mask r,
// others nothing.
std::string AclGrantingUserOneRead() {
  std::string blob;
  const auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) blob += static_cast<char>(v >> (8 * i));
  };
  const auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
    blob += static_cast<char>(tag);
    blob += static_cast<char>(tag >> 8);
    blob += static_cast<char>(perm);
    blob += static_cast<char>(perm >> 8);
    put32(id);
  };
  put32(2);                    // version
  entry(0x01, 6, 0xFFFFFFFF);  // owner
  entry(0x02, 4, 1);           // user 1
  entry(0x04, 4, 0xFFFFFFFF);  // owning group
  entry(0x10, 4, 0xFFFFFFFF);  // mask
  entry(0x20, 0, 0xFFFFFFFF);  // others
  return blob;
}

TEST_F(DurableSaveTest, OwnerGroupModeAttributesAndAclSurviveASave) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the car to another user";
  const std::string path = In("shared.car");
  WriteCarFile(CarOf("Old", 1024), path, kWhen, kGerman);
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  if (::setxattr(path.c_str(), "user.quorvex.note", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here (" << std::strerror(errno) << ")";
  }
  const std::string acl = AclGrantingUserOneRead();
  if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "no POSIX ACLs here (" << std::strerror(errno) << ")";
  }
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  WriteCarFile(CarOf("New", 200 * 1024), path, kWhen, kGerman);
  struct stat after;
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "not replaced through a new file";
  EXPECT_EQ(ReadBytes(path), TextOf(CarOf("New", 200 * 1024)));
  EXPECT_EQ(after.st_uid, kNobody);
  EXPECT_EQ(after.st_gid, kNobody);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(Attribute(path, "user.quorvex.note"), "kept");
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"),
            Attribute(In("shared.car"), "system.posix_acl_access"));
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
}

// What the file being written looked like at each write.
struct Seen {
  mode_t othersAndGroup;
  nlink_t links;
};
std::vector<Seen> gSeen;
bool gNoUnnamedFiles = false;

SaveSyscalls WatchingTable() {
  SaveSyscalls table = PosixSaveSyscalls();
  table.open = [](const char* path, int flags, mode_t mode) {
    if (gNoUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    return PosixSaveSyscalls().open(path, flags, mode);
  };
  table.write = [](int fd, const void* data, size_t size) -> ssize_t {
    struct stat st;
    if (::fstat(fd, &st) == 0) gSeen.push_back({st.st_mode & 077, st.st_nlink});
    return PosixSaveSyscalls().write(fd, data, size);
  };
  return table;
}

// A car saved with mode 600 is never readable by others on its way to disk, whether
// the new content is an unnamed file or, where the file system has none, a named one.
TEST_F(DurableSaveTest, TheNewContentIsNeverReadableByOthers) {
  const std::string path = In("private.car");
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed file" : "named temporary");
    WriteCarFile(CarOf("Old", 1024), path, kWhen, kGerman);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    gSeen.clear();
    gNoUnnamedFiles = !unnamed;
    const SaveSyscalls previous = SetSaveSyscalls(WatchingTable());
    const std::string failure =
        FailureOf([&] { WriteCarFile(CarOf("New", 300 * 1024), path, kWhen, kGerman); });
    SetSaveSyscalls(previous);
    EXPECT_EQ(failure, "");
    ASSERT_GE(gSeen.size(), 4u);
    for (const Seen& seen : gSeen) {
      EXPECT_EQ(seen.othersAndGroup, 0u);
      EXPECT_EQ(seen.links, unnamed ? 0u : 1u);
    }
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"private.car"});
  }
}

// A file system that gives a new file a mode of its own whatever was asked for (0777,
// as exfat through FUSE does): the named temporary is made readable by its owner only
// before a byte of the car goes into it.
TEST_F(DurableSaveTest, ANamedTemporaryIsMadePrivateWhateverModeItWasGiven) {
  const std::string path = In("private.car");
  WriteCarFile(CarOf("Old", 1024), path, kWhen, kGerman);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  gSeen.clear();
  gNoUnnamedFiles = true;
  SaveSyscalls careless = WatchingTable();
  careless.open = [](const char* file, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    const int fd = PosixSaveSyscalls().open(file, flags, mode);
    if (fd >= 0 && (flags & O_CREAT) != 0) ::fchmod(fd, 0777);
    return fd;
  };
  const SaveSyscalls previous = SetSaveSyscalls(careless);
  const std::string failure =
      FailureOf([&] { WriteCarFile(CarOf("New", 300 * 1024), path, kWhen, kGerman); });
  SetSaveSyscalls(previous);
  gNoUnnamedFiles = false;
  EXPECT_EQ(failure, "");
  ASSERT_GE(gSeen.size(), 4u);
  for (const Seen& seen : gSeen) EXPECT_EQ(seen.othersAndGroup, 0u);
}

// A pipe is written directly; a regular file that takes the pipe's place between the
// look at the path and its opening is not emptied there but replaced whole.
std::string gSwapPath;
ino_t gSwappedInode = 0;

TEST_F(DurableSaveTest, AFileSwappedInForAPipeIsReplacedNotTruncated) {
  gSwapPath = In("swapped.car");
  ASSERT_EQ(::mkfifo(gSwapPath.c_str(), 0644), 0);
  SaveSyscalls swapping = PosixSaveSyscalls();
  swapping.open = [](const char* path, int flags, mode_t mode) {
    if (gSwapPath == path) {
      ::unlink(path);
      std::ofstream(path, std::ios::binary) << "earlier car\r\n";
      gSwappedInode = InodeOf(path);
      gSwapPath.clear();
    }
    return PosixSaveSyscalls().open(path, flags, mode);
  };
  const SaveSyscalls previous = SetSaveSyscalls(swapping);
  const std::string failure =
      FailureOf([&] { WriteCarFile(CarOf("New", 1024), In("swapped.car"), kWhen, kGerman); });
  SetSaveSyscalls(previous);
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(gSwapPath.empty()) << "the swap did not happen";
  EXPECT_NE(InodeOf(In("swapped.car")), gSwappedInode) << "written over in place";
  EXPECT_EQ(ReadBytes(In("swapped.car")), TextOf(CarOf("New", 1024)));
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"swapped.car"});
}

// Where the file system has no unnamed files, a new car gets the mode any new file
// gets, and a failed save takes its temporary file away.
TEST_F(DurableSaveTest, NamedTemporaryGetsTheNewFileModeAndIsRemovedOnFailure) {
  gNoUnnamedFiles = true;
  const SaveSyscalls previous = SetSaveSyscalls(WatchingTable());
  const mode_t mask = ::umask(027);
  WriteCarFile(CarOf("New", 1024), In("new.car"), kWhen, kGerman);
  ::umask(mask);
  SaveSyscalls failing = WatchingTable();
  failing.fsync = [](int) {
    errno = EIO;
    return -1;
  };
  SetSaveSyscalls(failing);
  const std::string failure =
      FailureOf([&] { WriteCarFile(CarOf("Other", 1024), In("other.car"), kWhen, kGerman); });
  SetSaveSyscalls(previous);
  gNoUnnamedFiles = false;
  struct stat st;
  ASSERT_EQ(::stat(In("new.car").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(failure, "E/A-Fehler 5");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"new.car"});
}

}  // namespace
}  // namespace qv
