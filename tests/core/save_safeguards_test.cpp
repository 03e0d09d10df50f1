// SPDX-License-Identifier: GPL-3.0-or-later
// A save where it meets other programs, other users and the edges of the disk: two
// saves of one car at once, a lock held elsewhere, a pipe nobody reads, a car shared
// with other users, leftovers of killed saves, a copy-on-write disk that runs full, an
// old file far larger than memory should hold. Most of these need root: to mount file
// systems and to act as another user.

#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>

#include "file_lock.h"
#include "old_bytes.h"
#include "save_test_support.h"

namespace qv {
namespace {

using namespace savetest;

// A child that holds `path` locked (flock) until it is killed, a minute at the most;
// its pid once it holds it.
pid_t HoldLocked(const std::string& path) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);  // gone by itself should a failing test never kill it
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    for (;;) ::pause();
  }
  char byte;
  const bool held = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  ::close(ready[1]);
  return held ? child : -1;
}

void Kill(pid_t child) {
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

// Runs `body` in a child, as nobody where `asNobody`, that is killed when it has not
// ended after `seconds`: a save that would wait for ever. Its exit status is what
// `body` returned; -1 when it was killed.
int WithinSeconds(int seconds, bool asNobody, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(static_cast<unsigned>(seconds));
    if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LockedMessage(const std::string& path) {
  return "E/A-Fehler 11. Another program keeps '" + path + "' locked; try again when it is done";
}

// Another program's lock on the car ends a load and an in-place save after a few
// seconds, each with a message naming the file.
TEST_F(InPlaceSaveTest, ALockHeldElsewhereEndsLoadAndSaveWithAMessage) {
  PutOldCar(CarOf("Old", 64 * 1024));
  const std::string old = ReadBytes(path_);
  const pid_t holder = HoldLocked(path_);
  ASSERT_GT(holder, 0);
  const struct {
    const char* what;
    bool asNobody;  // in a folder nobody cannot create files in: in place
    std::function<void()> action;
  } cases[] = {
      {"load", false,
       [&] {
         CarDefinition car;
         ReadCarFile(car, path_);
       }},
      {"save in place", true, [&] { WriteCarFile(CarOf("New", 1024), path_, kWhen, kGerman); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    const int result = WithinSeconds(
        30, c.asNobody, [&] { return FailureOf(c.action) == LockedMessage(path_) ? 0 : 1; });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(result, 0) << "1: another message, -1: still waiting after 30 s";
    EXPECT_LT(seconds, 15.0);
    EXPECT_GE(seconds, std::chrono::duration<double>(kLockWait).count() * 0.9);
  }
  Kill(holder);
  EXPECT_TRUE(ReadBytes(path_) == old);
}

// A pipe that no program reads from: the save ends with a message, it does not wait.
TEST_F(DurableSaveTest, APipeWithoutReaderEndsTheSaveWithAMessage) {
  const std::string pipe = In("pipe.car");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const int result = WithinSeconds(10, false, [&] {
    const std::string failure =
        FailureOf([&] { WriteCarFile(CarOf("New", 1024), pipe, kWhen, kGerman); });
    return failure == "E/A-Fehler 6. No program reads from '" + pipe + "'; start the reader first"
               ? 0
               : 1;
  });
  EXPECT_EQ(result, 0) << "1: another message, -1: still waiting after 10 s";
}

// Two users' programs each read the car, add a line and save it in place, round after
// round, while a third only loads it. Every load sees a whole car, and every save that
// reported success is in the final car: none is torn, none silently lost. A save that
// waited past the bound is refused with the lock's message, which is no loss.
TEST_F(InPlaceSaveTest, TwoReadModifySavesAtOnceTearAndLoseNothing) {
  const CarDefinition base = CarOf("Base", 8 * kMB);
  PutOldCar(base);
  constexpr int kRounds = 4;
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const auto marker = [](int writer, int round) {
    return "writer " + std::to_string(writer) + " round " + std::to_string(round);
  };
  // The base car's lines, then only lines the writers added.
  const auto wholeCar = [&](const CarDefinition& car) {
    if (car.Name != base.Name || car.weight != base.weight) return false;
    size_t at = 0;
    auto baseLine = base.Description.begin();
    for (const std::string_view line : car.Description) {
      if (at++ < base.Description.size() ? line != *baseLine++ : !line.starts_with("writer ")) {
        return false;
      }
    }
    return at >= base.Description.size();
  };
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 2; ++writer) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child != 0) {
      writers.push_back(child);
      continue;
    }
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    for (int round = 0; round < kRounds; ++round) {
      const std::string failure = FailureOf([&] {
        const CarUpdateLock lock(path_);
        CarDefinition car;
        ReadCarFile(car, path_);
        if (!wholeCar(car)) ::_exit(2);
        car.Description.push_back(marker(writer, round));
        WriteCarFile(car, path_, kWhen, kGerman);
      });
      if (!failure.empty() && failure != LockedMessage(path_)) ::_exit(1);
      const std::string saved = failure.empty() ? marker(writer, round) + "\n" : "";
      (void)!::write(report[1], saved.data(), saved.size());
    }
    ::_exit(0);
  }
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    ::alarm(120);  // gone by itself should a failing test never kill it
    for (;;) {
      ::usleep(20000);  // loads one after another would keep a writer out for good
      CarDefinition car;
      const std::string failure = FailureOf([&] { ReadCarFile(car, path_); });
      // Two writers in turn can keep a slow machine's load waiting past the bound
      // (seen under qemu): that load reads nothing, which is no tear.
      if (failure == LockedMessage(path_)) continue;
      if (!failure.empty()) ::_exit(3);
      if (!wholeCar(car)) ::_exit(2);
    }
  }
  for (const pid_t child : writers) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "2: a torn car was read, 1: a save failed with another message";
  }
  int status = 0;
  EXPECT_EQ(::waitpid(reader, &status, WNOHANG), 0)
      << "the reader ended with " << WEXITSTATUS(status) << " (2: a torn car, 3: another failure)";
  Kill(reader);
  ::close(report[1]);
  std::string reported;
  char buffer[4096];
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
    reported.append(buffer, static_cast<size_t>(got));
  }
  ::close(report[0]);

  CarDefinition final;
  ReadCarFile(final, path_);
  ASSERT_TRUE(wholeCar(final));
  EXPECT_TRUE(ReadBytes(path_) == TextOf(final)) << "not one car's bytes";
  std::set<std::string> present;
  size_t at = 0;
  for (const std::string_view line : final.Description) {
    if (at++ >= base.Description.size()) present.insert(std::string(line));
  }
  std::istringstream lines(reported);
  int saves = 0;
  for (std::string line; std::getline(lines, line); ++saves) {
    EXPECT_TRUE(present.count(line)) << line << " reported saved, but lost";
  }
  EXPECT_EQ(present.size(), final.Description.size() - base.Description.size()) << "a line twice";
  std::printf("  %d of %d saves went through, the rest waited too long\n", saves, 2 * kRounds);
  EXPECT_GT(saves, 0);
}

// Who may change a car is not who owns it: a save by another user whom an ACL or the
// folder lets write the car keeps its owner, its group and its mode.
TEST_F(DurableSaveTest, ASaveByAnotherUserKeepsTheCarsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the car to other users";
  constexpr uid_t kOwner = 1234;
  const struct {
    const char* what;
    mode_t folderMode;
    mode_t carMode;
    bool acl;  // nobody may write it through an ACL entry
  } cases[] = {
      {"shared through an ACL", 0777, 0600, true},
      {"in a sticky folder", 01777, 0666, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = In(c.acl ? "acl" : "sticky");
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const std::string path = folder + "/shared.car";
    WriteCarFile(CarOf("Old", 64 * 1024), path, kWhen, kGerman);
    ASSERT_EQ(::chown(path.c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.carMode), 0);
    if (c.acl && !Shell("setfacl -m u:nobody:rw " + path)) {
      GTEST_SKIP() << "no setfacl, or no ACLs on this file system";
    }
    const std::string aclBefore = Attribute(path, "system.posix_acl_access");
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const int result = AsNobody([&] {
      return FailureOf([&] { WriteCarFile(CarOf("New", 64 * 1024), path, kWhen, kGerman); }).empty()
                 ? 0
                 : 1;
    });
    EXPECT_EQ(result, 0) << "the save failed";
    EXPECT_TRUE(ReadBytes(path) == TextOf(CarOf("New", 64 * 1024))) << "not the new car";
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOwner);
    EXPECT_EQ(st.st_gid, kOwner);
    EXPECT_EQ(st.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"shared.car"});
  }
}

// An append-only folder (chattr +a) takes new files but renames nothing over a car and
// removes nothing: its car is saved in place, and no copy is left beside it.
TEST_F(DurableSaveTest, ACarInAnAppendOnlyFolderIsSavedInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a folder append-only";
  const std::string folder = In("append"), path = folder + "/mine.car";
  fs::create_directories(folder);
  WriteCarFile(CarOf("Old", 64 * 1024), path, kWhen, kGerman);
  const ino_t inode = InodeOf(path);
  if (!Shell("chattr +a " + folder)) GTEST_SKIP() << "no chattr, or no file flags here";
  const std::string failure =
      FailureOf([&] { WriteCarFile(CarOf("New", 64 * 1024), path, kWhen, kGerman); });
  const std::vector<std::string> entries = Entries(folder);
  Shell("chattr -a " + folder);
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(ReadBytes(path) == TextOf(CarOf("New", 64 * 1024))) << "not the new car";
  EXPECT_EQ(InodeOf(path), inode) << "not saved in place";
  EXPECT_EQ(entries, std::vector<std::string>{"mine.car"});
}

// A temporary that a killed save left is removed by the next save in its folder; one
// that a running save holds, and every other name, stay.
TEST_F(DurableSaveTest, TheNextSaveRemovesLeftTemporariesNoProcessHolds) {
  for (const char* name : {".qvcar-Left1234.tmp", ".qvcar-held5678.tmp", ".qvcar-notes.txt",
                           ".qvcar-Left1234.tmp.bak"}) {
    std::ofstream(In(name)) << "a whole car";
  }
  const pid_t holder = HoldLocked(In(".qvcar-held5678.tmp"));
  ASSERT_GT(holder, 0);
  WriteCarFile(CarOf("New", 1024), In("mine.car"), kWhen, kGerman);
  Kill(holder);
  EXPECT_EQ(Entries(dir_),
            (std::vector<std::string>{".qvcar-Left1234.tmp.bak", ".qvcar-held5678.tmp",
                                      ".qvcar-notes.txt", "mine.car"}));
}

// A temporary that cannot be removed after a failed save is named in the message; the
// next save, once it can, removes it.
TEST_F(DurableSaveTest, ATemporaryThatCannotBeRemovedIsNamed) {
  WriteCarFile(CarOf("Old", 1024), In("mine.car"), kWhen, kGerman);
  std::string failure;
  {
    FailingSaveSyscalls failing({{"rename", 1, EBUSY}, {"unlink", 1, EPERM, 1000}});
    failure = FailureOf([&] { WriteCarFile(CarOf("New", 1024), In("mine.car"), kWhen, kGerman); });
  }
  const std::vector<std::string> entries = Entries(dir_);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(failure,
            "E/A-Fehler 16. The temporary file '" + In(entries[0]) + "' could not be removed");
  EXPECT_TRUE(ReadBytes(In("mine.car")) == TextOf(CarOf("Old", 1024)));
  WriteCarFile(CarOf("Next", 1024), In("mine.car"), kWhen, kGerman);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"mine.car"});
}

// A car on a disk that is nearly full, saved in place with a larger car: the disk
// runs full on the way, and the old car comes back whole, at its old size, with the
// room the save took given back. On a copy-on-write file system (btrfs) even bytes
// written over need new room.
TEST_F(InPlaceSaveTest, ADiskRunningFullInPlaceGivesTheOldCarBackWhole) {
  // ext4 refuses the room for the larger car up front; btrfs grants it and runs full
  // while the bytes are written over.
  const struct {
    const char* what;
    const char* mkfs;
    const char* size;
    size_t newMB;
    int freeMB;
  } disks[] = {
      {"ext4", "mkfs.ext4 -q -F", "64M", 12, 6},
      {"btrfs", "mkfs.btrfs -q -f", "160M", 6, 3},
  };
  for (const auto& disk : disks) {
    SCOPED_TRACE(disk.what);
    const std::string mount = In(disk.what);
    const std::string reason = MountImage(disk.mkfs, disk.size, mount);
    if (!reason.empty()) {
      std::printf("  %s skipped: %s\n", disk.what, reason.c_str());
      continue;
    }
    const std::string folder = mount + "/closed", path = folder + "/mine.car";
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const CarDefinition old = CarOf("Old", 4 * kMB), bigger = CarOf("Big", disk.newMB * kMB);
    WriteCarFile(old, path, kWhen, kGerman);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    Shell("dd if=/dev/zero of=" + mount + "/filler bs=1M");
    Shell("sync && truncate -s -" + std::to_string(disk.freeMB) + "M " + mount + "/filler && sync");
    const std::string before = ReadBytes(path);
    const int result = AsNobody([&] {
      const std::string failure = FailureOf([&] { WriteCarFile(bigger, path, kWhen, kGerman); });
      return failure.starts_with("E/A-Fehler 28") ? 0 : failure.empty() ? 2 : 1;
    });
    EXPECT_EQ(result, 0) << "1: another message, 2: the save went through (disk not full)";
    EXPECT_EQ(fs::file_size(path), before.size());
    EXPECT_TRUE(ReadBytes(path) == before) << "the old car is not back";
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"mine.car"});
  }
}

// The old car is put back also when the first attempt to do so fails; where it cannot
// be put back at all, the message says so.
TEST_F(InPlaceSaveTest, TheOldCarIsPutBackAfterARestoreThatFailedOnce) {
  PutOldCar(CarOf("Old", 300 * 1024));
  const std::string old = ReadBytes(path_);
  const struct {
    SaveFault restore;
    const char* message;
  } cases[] = {
      {{"pwrite", 1, ENOSPC}, "E/A-Fehler 5"},
      {{"pwrite", 1, ENOSPC, 1000},
       "E/A-Fehler 5. The old car could not be put back: '%s' may hold parts of both cars"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::ofstream(path_, std::ios::binary) << old;
    const int result = AsNobody([&] {
      FailingSaveSyscalls failing({{"write", 3, EIO}, c.restore});
      const std::string failure =
          FailureOf([&] { WriteCarFile(CarOf("New", 200 * 1024), path_, kWhen, kGerman); });
      if (failing.Count(c.restore.call) == 0) return 2;
      std::string expected = c.message;
      if (const auto at = expected.find("%s"); at != std::string::npos) {
        expected.replace(at, 2, path_);
      }
      return failure == expected ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "1: another message, 2: no restore was tried";
    if (c.restore.times == 1) {
      EXPECT_TRUE(ReadBytes(path_) == old);
    }
  }
}

// Saving a small car in place over a file far larger than the bound keeps the old
// bytes on disk, not in memory, and still puts them back after a failure.
TEST_F(InPlaceSaveTest, AHugeOldFileIsNotHeldInMemory) {
  PutOldCar(CarOf("Old", 1024));
  ASSERT_EQ(::truncate(path_.c_str(), static_cast<off_t>(3 * kOldBytesInMemory)), 0);
  const auto peakGrowth = [&](bool failing) {
    return AsNobody([&] {
      std::ifstream statm("/proc/self/statm");
      size_t pages = 0, resident = 0;
      statm >> pages >> resident;
      const size_t start = resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
      // A failing fsync comes after the cut: every old byte goes back.
      std::optional<FailingSaveSyscalls> faults;
      if (failing) faults.emplace(std::vector<SaveFault>{{"fsync", 1, EIO}});
      const std::string failure =
          FailureOf([&] { WriteCarFile(CarOf("Tiny", 900), path_, kWhen, kGerman); });
      if (failure != (failing ? "E/A-Fehler 5" : "")) return 255;
      struct rusage usage {};
      ::getrusage(RUSAGE_SELF, &usage);
      const size_t peak = static_cast<size_t>(usage.ru_maxrss) * 1024;
      return static_cast<int>(std::min<size_t>((peak > start ? peak - start : 0) / kMB, 254));
    });
  };
  const std::string old = ReadBytes(path_);
  const int failedGrowth = peakGrowth(true);
  EXPECT_LT(failedGrowth, 32) << "MB more at the peak; 255: another message";
  EXPECT_TRUE(ReadBytes(path_) == old) << "the old bytes are not back";
  const int growth = peakGrowth(false);
  EXPECT_LT(growth, 32) << "MB more at the peak; 255: the save failed";
  EXPECT_TRUE(ReadBytes(path_) == TextOf(CarOf("Tiny", 900)));
  std::printf("  peak grew by %d MB (failed) and %d MB (saved) for a %zu MB old file\n",
              failedGrowth, growth, 3 * kOldBytesInMemory / kMB);
}

// Where the temporary folder has no room for the old bytes, the in-place save is
// refused before it changes anything.
TEST_F(InPlaceSaveTest, NoRoomForAHugeOldFileRefusesTheSave) {
  const std::string reason = MountTmpfs(In("tmp"), "1M");
  if (!reason.empty()) GTEST_SKIP() << reason;
  ASSERT_EQ(::chmod(In("tmp").c_str(), 01777), 0);
  PutOldCar(CarOf("Old", 1024));
  ASSERT_EQ(::truncate(path_.c_str(), static_cast<off_t>(kOldBytesInMemory + kMB)), 0);
  const std::string old = ReadBytes(path_);
  const int result = AsNobody([&] {
    ::setenv("TMPDIR", In("tmp").c_str(), 1);
    const std::string failure =
        FailureOf([&] { WriteCarFile(CarOf("Tiny", 900), path_, kWhen, kGerman); });
    return failure == "E/A-Fehler 28. There is no room to keep the old car while '" + path_ +
                          "' is saved in place; nothing was changed"
               ? 0
               : 1;
  });
  EXPECT_EQ(result, 0) << "1: another message";
  EXPECT_TRUE(ReadBytes(path_) == old);
  EXPECT_TRUE(Entries(In("tmp")).empty());
}

// The flags chattr sets (no dump, no access times) stay with the saved car.
TEST_F(DurableSaveTest, FileFlagsSurviveASave) {
  const std::string path = In("flagged.car");
  WriteCarFile(CarOf("Old", 1024), path, kWhen, kGerman);
  const auto flagsOf = [](const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    int flags = -1;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = -1;
    if (fd >= 0) ::close(fd);
    return flags;
  };
  {
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = flagsOf(path) | FS_NODUMP_FL | FS_NOATIME_FL;
    const bool set = flags != -1 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    if (!set) GTEST_SKIP() << "no file flags on this file system (" << std::strerror(errno) << ")";
  }
  const int before = flagsOf(path);
  WriteCarFile(CarOf("New", 1024), path, kWhen, kGerman);
  EXPECT_TRUE(ReadBytes(path) == TextOf(CarOf("New", 1024)));
  EXPECT_EQ(flagsOf(path) & (FS_NODUMP_FL | FS_NOATIME_FL),
            before & (FS_NODUMP_FL | FS_NOATIME_FL));
}

}  // namespace
}  // namespace qv
