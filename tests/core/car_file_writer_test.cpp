// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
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

namespace qv {
namespace {

namespace fs = std::filesystem;
using qvtest::FailingSaveSyscalls;
using qvtest::FailureOf;
using qvtest::InstalledSaveSyscalls;
using qvtest::ReadBytes;
using qvtest::SaveFault;
using qvtest::WriteBytes;

// kWhen formatted with kGerman must give exactly kGeneratedAt, since the save tests compare files
// written with kWhen and kGerman against the fixture, which holds the kGeneratedAt stamp.
const LocalDateTime kWhen{2004, 8, 18, 14, 5, 9};
const RegionalSettings kGerman{"dd.MM.yyyy", ":", true, false, "", "", false};
const char kGeneratedAt[] = "18.08.2004 14:05:09";

// Counts only line feeds, so a last line without a line feed is not counted; on the CRLF texts
// here each line ends in one line feed.
int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The default definition must give the fixture byte for byte; checking the 30-line count first
// stops the test before comparing against an unusable fixture.
TEST(CarFileWriterText, DesignValuesMatchTheHandMadeFile) {
  const std::string expected = ReadBytes(QV_FIXTURES_DIR "/writer/design.car");
  ASSERT_EQ(CountLines(expected), 30) << "fixture missing or damaged";
  EXPECT_EQ(CarFileText(CarDefinition{}, kGeneratedAt), expected);
}

// One variation of the default definition and what its text must and must not contain.
struct TextCase {
  const char* name;
  std::function<void(CarDefinition&)> change;
  std::vector<const char*> present;  // each must occur in the text
  const char* absent;                // must not occur ("" for none)
  // Expected count of line feeds in the whole text, as counted by CountLines.
  int lines;
};

TEST(CarFileWriterText, LinesFollowTheDefinition) {
  // The antislide cases show the flags adding up as 1, 2 and 4: all three give 7, antislide_1 with
  // antislide_3 give 5, and with none set the line is dropped, which leaves 29 lines.
  const TextCase cases[] = {
      {"flags cleared: no antislide line",
       [](CarDefinition& c) { c.antislide_1 = c.antislide_2 = c.antislide_3 = false; },
       {"    Creation Tool.\r\n  acceleration 200\r\n"},
       "antislide",
       29},
      {"only antislide_2",
       [](CarDefinition& c) { c.antislide_1 = c.antislide_3 = false; },
       {"    Creation Tool.\r\n  antislide 2\r\n  acceleration "},
       "",
       30},
      {"antislide_1 and antislide_3",
       [](CarDefinition& c) { c.antislide_2 = false; },
       {"\r\n  antislide 5\r\n"},
       "",
       30},
      {"empty description",
       [](CarDefinition& c) { c.Description.clear(); },
       {"Car\r\nNew_Car\r\n  description 0\r\n  antislide 7\r\n"},
       "    ",
       25},
      {"empty description line",
       [](CarDefinition& c) {
         // The five default description lines become three, so 30 - 5 + 3 = 28 lines; the empty
         // entry is still written with its four-blank indent.
         c.Description = {"one", "", "three"};
       },
       {"  description 3\r\n    one\r\n    \r\n    three\r\n  antislide 7\r\n"},
       "",
       28},
      {"empty name and author",
       [](CarDefinition& c) { c.Name = c.Author = ""; },
       {"Tool:\r\n# Author: \r\n# Generated at: ", "\r\n\r\nCar\r\n\r\n  description 5\r\n"},
       "",
       30},
      {"commas: frame fields kept, scale and tires to points",
       [](CarDefinition& c) {
         // The mask and image frame fields keep their commas as typed. The scale and tire fields
         // have every comma turned into a point with no number check, so "7,0,1" comes out as
         // "7.0.1".
         c.mask_x = "1,5";
         c.mask_h = "3,25";
         c.image_y = "4,5";
         c.image_s = "1,5";
         c.tire_y1x1 = "1,25";
         c.tire_y2x2 = "7,0,1";
       },
       {"  mask Zembra-pat.png 1,5 0 32 3,25\r\n  image Zembra.png 0 4,5 52 31 1.5\r\n"
        "  tire 1.25 22.0\r\n  tire 20.5 7.0.1\r\n"},
       "",
       30},
      {"every parameter gets points, the engine sample keeps its comma",
       [](CarDefinition& c) {
         // Numeric parameters get points like the tire fields, while enginesample is a file name
         // and keeps its comma.
         c.acceleration = "1,5";
         c.grip = "2,5";
         c.enginesample = "a,b.wav";
       },
       {"  acceleration 1.5\r\n", "  grip 2.5\r\n", "  enginesample a,b.wav\r\n"},
       "",
       30},
      {"mask name with a blank",
       [](CarDefinition& c) { c.mask = "my mask.png"; },
       {"  mask my mask.png 0 0 32 32\r\n"},
       "",
       30},
      {"8-bit bytes and odd texts pass unchanged",
       [](CarDefinition& c) {
         // Bytes above 127, a trailing blank and a non-numeric weight are written as given; the
         // single description line gives 30 - 5 + 1 = 26 lines.
         c.Name = "Sch\xF6n ";
         c.weight = "heavy";
         c.Description = {"End"};
       },
       {"Car\r\nSch\xF6n \r\n  description 1\r\n    End\r\n", "  weight heavy\r\n"},
       "",
       26},
  };
  for (const auto& c : cases) {
    CarDefinition car;
    c.change(car);
    // A copy made before the call, so that the final check can prove CarFileText leaves its input
    // untouched.
    const CarDefinition before = car;
    const std::string text = CarFileText(car, kGeneratedAt);
    for (const char* piece : c.present) {
      EXPECT_NE(text.find(piece), std::string::npos) << c.name << ": " << piece << "\n" << text;
    }
    // An empty absent string is skipped, because find("") would always match at position 0.
    if (*c.absent) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << c.name;
    }
    EXPECT_EQ(CountLines(text), c.lines) << c.name;
    EXPECT_EQ(text.substr(text.size() - 5), "End\r\n") << c.name;
    // The first line feed must come straight after a carriage return, so the first line break is
    // CRLF.
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1) << c.name;
    // As many carriage returns as line feeds, which, together with the check above, points to CRLF
    // on every line.
    EXPECT_EQ(CountLines(text), static_cast<int>(std::count(text.begin(), text.end(), '\r')))
        << c.name;
    EXPECT_EQ(car, before) << c.name;
  }
}

// A fresh folder for each test, removed afterwards.
class CarFileWriterSave : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place, so it needs the string's writable buffer; the result is
  // a new, empty folder that only this test uses.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-writer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string In(const std::string& name) const { return (folder_ / name).string(); }
  // Sorted, so comparisons do not depend on directory order; the tests use it to show that no
  // temporary file is left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Keeps the permission bits together with setuid, setgid and sticky. A failed stat gives 0,
  // which matches none of the modes the tests expect.
  static mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }

  fs::path folder_;
  // The fixture text for the default definition, which every successful save of CarDefinition{}
  // must reproduce.
  const std::string design_ = ReadBytes(QV_FIXTURES_DIR "/writer/design.car");
};

// Under umask 027 the new file must end up 0640: group write and all access for others are masked
// away.
TEST_F(CarFileWriterSave, NewFileHoldsTheTextWithUmaskMode) {
  const mode_t previous = ::umask(027);
  WriteCarFile(CarDefinition{}, In("new.car"), kWhen, kGerman);
  ::umask(previous);
  EXPECT_EQ(ReadBytes(In("new.car")), design_);
  EXPECT_EQ(ModeOf(In("new.car")), 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"new.car"});
}

TEST_F(CarFileWriterSave, ExistingFileReplacedKeepingItsMode) {
  // 100000 bytes is far longer than the new text, so a leftover tail would show, and the unusual
  // mode 0604 has to survive the replacement.
  WriteBytes(In("old.car"), std::string(100000, 'x'));
  ASSERT_EQ(::chmod(In("old.car").c_str(), 0604), 0);
  WriteCarFile(CarDefinition{}, In("old.car"), kWhen, kGerman);
  EXPECT_EQ(ReadBytes(In("old.car")), design_);
  EXPECT_EQ(ModeOf(In("old.car")), 0604u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"old.car"});
}

TEST_F(CarFileWriterSave, RelativePathInTheCurrentFolder) {
  const fs::path previous = fs::current_path();
  // FailureOf catches the error instead of letting it escape, so the working folder is always
  // restored before any check runs.
  fs::current_path(folder_);
  const std::string failure =
      FailureOf([] { WriteCarFile(CarDefinition{}, "here.car", kWhen, kGerman); });
  fs::current_path(previous);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(ReadBytes(In("here.car")), design_);
  EXPECT_EQ(Entries(), std::vector<std::string>{"here.car"});
}

// The link stays a link; the file it points to gets the new text and keeps its mode.
TEST_F(CarFileWriterSave, SymlinkKeptAndItsFileReplaced) {
  // The link target is relative and resolves against the link's own folder, "real".
  ASSERT_EQ(::mkdir(In("real").c_str(), 0755), 0);
  WriteBytes(In("real/car.car"), "old");
  ASSERT_EQ(::chmod(In("real/car.car").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("real/car.car", In("link.car").c_str()), 0);
  WriteCarFile(CarDefinition{}, In("link.car"), kWhen, kGerman);
  EXPECT_TRUE(fs::is_symlink(In("link.car")));
  EXPECT_EQ(ReadBytes(In("real/car.car")), design_);
  EXPECT_EQ(ModeOf(In("real/car.car")), 0600u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.car", "real"}));
  // The only entry in "real" is the car, so any temporary file used next to the target has also
  // been removed.
  EXPECT_EQ(fs::directory_iterator(In("real"))->path().filename(), "car.car");
}

// A link to a car that does not exist yet: the car is made where the link points,
// through the same durable replace, and the link stays.
TEST_F(CarFileWriterSave, DanglingLinkGetsItsFileMade) {
  // The link points to a name that does not exist yet inside an existing folder.
  ASSERT_EQ(::mkdir(In("real").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("real/made.car", In("link.car").c_str()), 0);
  WriteCarFile(CarDefinition{}, In("link.car"), kWhen, kGerman);
  EXPECT_TRUE(fs::is_symlink(In("link.car")));
  EXPECT_EQ(ReadBytes(In("real/made.car")), design_);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.car", "real"}));
  EXPECT_EQ(fs::directory_iterator(In("real"))->path().filename(), "made.car");
}

TEST_F(CarFileWriterSave, UnusablePathsFailAndChangeNothing) {
  // A folder named like a car file, and a plain file used below as if it were a folder.
  ASSERT_EQ(::mkdir(In("folder.car").c_str(), 0755), 0);
  WriteBytes(In("plain"), "x");
  struct Case {
    std::string path;
    const char* message;
  };
  // A missing parent folder at any depth and a file in place of a folder give one message; a path
  // naming a folder gives the other.
  const Case cases[] = {
      {In("missing/x.car"), "Ungültiger Dateiname"},
      {In("missing/deeper/x.car"), "Ungültiger Dateiname"},
      {In("folder.car"), "Dateizugriff verweigert"},
      {In("plain/x.car"), "Ungültiger Dateiname"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf([&] { WriteCarFile(CarDefinition{}, c.path, kWhen, kGerman); }), c.message)
        << c.path;
  }
  // Every failure leaves the folder exactly as it was: no new entries, the folder still empty, the
  // plain file unchanged.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.car", "plain"}));
  EXPECT_TRUE(fs::is_empty(In("folder.car")));
  EXPECT_EQ(ReadBytes(In("plain")), "x");
}

// A read-only file in a folder the user may write to: the rename would be allowed,
// the save must still be refused. Root passes every mode check, so the save runs in a
// child that has dropped to an unprivileged user.
TEST_F(CarFileWriterSave, ReadOnlyTargetRefusedAndUnchanged) {
  const std::string path = In("locked.car");
  WriteBytes(path, "earlier\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const auto save = [&] { WriteCarFile(CarDefinition{}, path, kWhen, kGerman); };
  // Without root, the read-only mode alone must stop the save.
  if (::geteuid() != 0) {
    EXPECT_EQ(FailureOf(save), "Dateizugriff verweigert");
  } else {
    constexpr uid_t kNobody = 65534;
    // The unprivileged user gets the folder, so a rename in it would be permitted and only the
    // file's own mode can refuse the save.
    ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The group is dropped before the user, because after setuid the process may no longer
      // change its group. _exit keeps the child from going back into the test runner, and its code
      // tells the parent what happened.
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
      // Proves the drop worked: the folder must be writable, the file not.
      if (::access(folder_.c_str(), W_OK) != 0 || ::access(path.c_str(), W_OK) == 0) ::_exit(11);
      ::_exit(FailureOf(save) == "Dateizugriff verweigert" ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to check.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: access not as "
                                         "expected, 12: wrong or no failure";
  }
  // Checked in the parent for both branches: content, mode and folder listing are unchanged.
  EXPECT_EQ(ReadBytes(path), "earlier\r\n");
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"locked.car"});
}

// A folder closed to new files but holding a file the user may write: that file is
// saved in place, while a new file there is still refused. Run as an unprivileged
// user, since root may create files anywhere.
TEST_F(CarFileWriterSave, ClosedFolderSavesAWritableFileInPlace) {
  // Only root can hand the file to another user; without root the test does not run.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  constexpr uid_t kNobody = 65534;
  const std::string path = In("open.car");
  WriteBytes(path, "earlier\r\n");
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // The folder stays owned by root with 0755, so the unprivileged user may write the file but may
  // not create entries next to it.
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);  // owned by root
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
    if (::access(folder_.c_str(), W_OK) == 0 || ::access(path.c_str(), W_OK) != 0) ::_exit(11);
    // The in-place save has to succeed without creating anything in the folder.
    if (FailureOf([&] { WriteCarFile(CarDefinition{}, path, kWhen, kGerman); }) != "") ::_exit(12);
    const std::string refused =
        FailureOf([&] { WriteCarFile(CarDefinition{}, In("new.car"), kWhen, kGerman); });
    ::_exit(refused == "Dateizugriff verweigert" ? 0 : 13);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: access not as "
                                       "expected, 12: the save failed, 13: new file not refused";
  // The parent sees the new text written into the same file, with its 0640 mode kept.
  EXPECT_EQ(ReadBytes(path), design_);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"open.car"});
}

// A definition whose text needs three 64 KiB buffers: two full ones and the flush.
CarDefinition LongCar() {
  CarDefinition car;
  // Each line is written as four blanks, 49 bytes and CRLF, 55 bytes in all, so 3000 lines give
  // 165000 bytes: more than 2 × 65536 and less than 3 × 65536.
  car.Description.assign(3000, std::string(49, 'd'));
  return car;
}

// The same fresh folder, for tests that put logging or failing system calls in place during the
// save.
class CarFileWriterFaults : public CarFileWriterSave {};

TEST_F(CarFileWriterFaults, OutputGoesOutInFullBuffersAndOneFlush) {
  const CarDefinition car = LongCar();
  const std::string text = CarFileText(car, kGeneratedAt);
  ASSERT_GT(text.size(), 2u * 65536);
  ASSERT_LT(text.size(), 3u * 65536);
  {
    FailingSaveSyscalls logged;
    WriteCarFile(car, In("long.car"), kWhen, kGerman);
    // 165000-odd bytes leave as two full 65536-byte writes followed by the remainder.
    EXPECT_EQ(logged.WriteSizes(), (std::vector<size_t>{65536, 65536, text.size() - 2 * 65536}));
    EXPECT_EQ(logged.Count("fsync"), 2);   // the file, then its folder
    EXPECT_EQ(logged.Count("linkat"), 1);  // a new file is linked in under its name
    // A new file uses linkat and no rename.
    EXPECT_EQ(logged.Count("rename"), 0);
    // Every descriptor the save opened has been closed again by the time it returns.
    EXPECT_EQ(logged.OpenDescriptors(), 0);
  }
  EXPECT_EQ(ReadBytes(In("long.car")), text);
  {
    FailingSaveSyscalls logged;
    WriteCarFile(CarDefinition{}, In("short.car"), kWhen, kGerman);
    // A text shorter than one buffer goes out in a single write.
    EXPECT_EQ(logged.WriteSizes(), std::vector<size_t>{design_.size()});
  }
}

// Every step of a save failing once: the user's earlier file stays byte for byte,
// no temporary file is left behind and the message names the cause.
TEST_F(CarFileWriterFaults, EachFailingStepKeepsTheEarlierFile) {
  struct Case {
    SaveFault fault;
    bool existing;  // an earlier file is being replaced
    const char* message;
  };
  // Unmapped errors are reported as "E/A-Fehler" with the errno number, so ENOSPC gives 28 and EIO
  // gives 5; EACCES and EPERM share the access message.
  const Case cases[] = {
      {{"open", 1, EACCES}, true, "Dateizugriff verweigert"},  // the writability check
      {{"open", 2, EMFILE}, true, "Zu viele geöffnete Dateien"},
      {{"open", 2, ENOSPC}, true, "E/A-Fehler 28"},
      {{"open", 1, EACCES}, false, "Dateizugriff verweigert"},
      {{"fchmod", 1, EPERM}, true, "Dateizugriff verweigert"},
      {{"write", 1, ENOSPC}, true, "E/A-Fehler 28"},
      {{"write", 2, EIO}, true, "E/A-Fehler 5"},
      {{"write", 3, ENOSPC}, true, "E/A-Fehler 28"},  // the flush
      {{"write", 3, EDQUOT}, false, "E/A-Fehler 122"},
      {{"fsync", 1, EIO}, true, "E/A-Fehler 5"},
      {{"close", 2, EIO}, true, "E/A-Fehler 5"},  // close 1 ends the writability check
      {{"close", 1, EIO}, false, "E/A-Fehler 5"},
      {{"rename", 1, EBUSY}, true, "E/A-Fehler 16"},
      {{"linkat", 1, EACCES}, false, "Dateizugriff verweigert"},
      {{"linkat", 1, ENOSPC}, true, "E/A-Fehler 28"},
      {{"fchown", 1, EIO}, true, "E/A-Fehler 5"},
  };
  // LongCar is used so that a third write, the flush, exists to fail.
  const CarDefinition car = LongCar();
  const std::string earlier = "earlier car\r\nEnd\r\n";
  const std::string path = In("mine.car");
  for (const auto& c : cases) {
    const std::string label = c.fault.call + " " + std::to_string(c.fault.nth);
    // Each case starts from a clean slate: the earlier file is created only when the case replaces
    // one, with a known mode to compare against.
    fs::remove(path);
    if (c.existing) {
      WriteBytes(path, earlier);
      ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    }
    std::string failure;
    {
      // The failing calls are in place only inside this block; the checks after it run once they
      // are gone.
      FailingSaveSyscalls failing({c.fault});
      failure = FailureOf([&] { WriteCarFile(car, path, kWhen, kGerman); });
      // Shows the injected fault was actually hit; without this a case whose fault is never
      // reached would pass on the earlier file alone.
      EXPECT_EQ(failing.Count(c.fault.call), c.fault.nth) << label << ": the fault was not reached";
      EXPECT_EQ(failing.OpenDescriptors(), 0) << label << ": a descriptor was left open";
    }
    EXPECT_EQ(failure, c.message) << label;
    if (c.existing) {
      EXPECT_EQ(ReadBytes(path), earlier) << label;
      EXPECT_EQ(ModeOf(path), 0640u) << label;
      EXPECT_EQ(Entries(), std::vector<std::string>{"mine.car"}) << label;
    } else {
      EXPECT_TRUE(Entries().empty()) << label;
    }
  }
}

// Short writes and interrupted calls are carried on until every byte is out.
TEST_F(CarFileWriterFaults, ShortAndInterruptedWritesComplete) {
  // The lambda captures nothing, so the counter has to be static; it is reset because a static
  // keeps its value across runs.
  static int calls;
  calls = 0;
  SaveSyscalls choppy = PosixSaveSyscalls();
  choppy.write = [](int fd, const void* data, size_t size) -> ssize_t {
    // Every third call fails with EINTR and the rest write at most 1000 bytes. About 165
    // successful writes plus one failure per two of them is why more than 150 calls are expected.
    if (++calls % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    return PosixSaveSyscalls().write(fd, data, std::min<size_t>(size, 1000));
  };
  const CarDefinition car = LongCar();
  {
    InstalledSaveSyscalls installed(choppy);
    WriteCarFile(car, In("choppy.car"), kWhen, kGerman);
  }
  EXPECT_GT(calls, 150);
  EXPECT_EQ(ReadBytes(In("choppy.car")), CarFileText(car, kGeneratedAt));
}

// A value that would change the file's lines is refused before anything is written:
// "Bob<LF>End" as the author would otherwise end the car early when it is read.
TEST_F(CarFileWriterSave, TextsThatWouldBreakTheLinesAreRefusedAndNothingIsWritten) {
  const struct {
    std::function<void(CarDefinition&)> change;
    const char* message;
  } cases[] = {
      {[](CarDefinition& c) { c.Author = "Bob\nEnd"; },
       "Author holds a line feed, which a car file cannot store"},
      {[](CarDefinition& c) { c.Name = "a\rb"; },
       "Name holds a carriage return, which a car file cannot store"},
      {[](CarDefinition& c) { c.enginesample = "x.wav\x1a"; },
       "enginesample holds a Ctrl-Z, which a car file cannot store"},
      {[](CarDefinition& c) { c.tire_y2x2 = "1\r\n"; },
       "tire_y2x2 holds a carriage return, which a car file cannot store"},
      {[](CarDefinition& c) {
         c.Description = {"one", "two", "th\nree"};
       },
       "Description line 3 holds a line feed, which a car file cannot store"},
  };
  // An earlier file, to show that a refused save leaves it alone.
  WriteBytes(In("old.car"), "earlier\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    CarDefinition car;
    c.change(car);
    // The same refusal must come whether an earlier file is replaced, a new one would be made, or
    // only the text is built.
    EXPECT_EQ(FailureOf([&] { WriteCarFile(car, In("old.car"), kWhen, kGerman); }), c.message);
    EXPECT_EQ(FailureOf([&] { WriteCarFile(car, In("new.car"), kWhen, kGerman); }), c.message);
    EXPECT_EQ(FailureOf([&] { CarFileText(car, kGeneratedAt); }), c.message);
    EXPECT_EQ(ReadBytes(In("old.car")), "earlier\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.car"});
  }
  // The same bytes elsewhere in a text are no line break: NUL, TAB and ESC are stored.
  CarDefinition car;
  // The explicit length keeps the embedded NUL, where building from the bare literal would stop at
  // it; TAB, ESC and NUL are stored while Ctrl-Z is refused.
  car.Author = std::string("tab\there\x1b[0m and NUL \0.", 24);
  EXPECT_EQ(FailureOf([&] { WriteCarFile(car, In("old.car"), kWhen, kGerman); }), "");
  EXPECT_NE(ReadBytes(In("old.car")).find(car.Author), std::string::npos);
}

// Sets LC_TIME for one test and puts the previous one back.
class PinnedTimeLocale {
 public:
  // The pointer returned by setlocale can be overwritten by a later call, so the name is copied
  // into a string before the locale is changed.
  explicit PinnedTimeLocale(const char* name) : previous_(std::setlocale(LC_TIME, nullptr)) {
    std::setlocale(LC_TIME, name);
  }
  ~PinnedTimeLocale() { std::setlocale(LC_TIME, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(CarFileWriterSave, PlainWriteStampsTheLocalTimeInRegionalForm) {
  PinnedTimeLocale pin("C");
  // The stamps taken just before and just after the save bracket the time it wrote, so its stamp
  // must equal one of them.
  const std::string before = FormatDateTime(LocalNow(), FallbackRegionalSettings());
  // The two-argument form takes the time and regional settings itself; the test expects the local
  // clock in the fallback settings.
  WriteCarFile(CarDefinition{}, In("now.car"));
  const std::string after = FormatDateTime(LocalNow(), FallbackRegionalSettings());

  const std::string text = ReadBytes(In("now.car"));
  const std::string prefix = "# Generated at: ";
  const auto start = text.find(prefix) + prefix.size();
  // The stamp must sit at the same offset as in the fixture, so the header before it is unchanged.
  ASSERT_EQ(start, design_.find(prefix) + prefix.size());
  const std::string stamp = text.substr(start, text.find("\r\n", start) - start);
  EXPECT_TRUE(stamp == before || stamp == after) << stamp << " / " << before;
  // Apart from the stamp, the file must be exactly what CarFileText gives for the default
  // definition.
  EXPECT_EQ(text, CarFileText(CarDefinition{}, stamp));
}

}  // namespace
}  // namespace qv
