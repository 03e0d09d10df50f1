// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_errors.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "car_error.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the temporary directory, named by process id, and the whole
// folder is removed afterwards; In gives a path inside it.
class FileErrorMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("qv-file-errors-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string In(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// For ENOENT the message turns on whether the path's parent folder exists: found parent means
// "Datei nicht gefunden", a missing one "Ungültiger Dateiname". Causes without their own words
// read "E/A-Fehler" plus the system number.
TEST_F(FileErrorMessages, MessageByCause) {
  struct Case {
    int error;
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {ENOENT, In("missing.car"), "Datei nicht gefunden"},
      {ENOENT, "missing.car", "Datei nicht gefunden"},  // the current folder exists
      {ENOENT, In("no-folder/missing.car"), "Ungültiger Dateiname"},
      {ENOENT, In("a/b/c.car"), "Ungültiger Dateiname"},
      {ENOTDIR, In("x.car"), "Ungültiger Dateiname"},
      {EMFILE, In("x.car"), "Zu viele geöffnete Dateien"},
      {ENFILE, In("x.car"), "Zu viele geöffnete Dateien"},
      {EACCES, In("x.car"), "Dateizugriff verweigert"},
      {EPERM, In("x.car"), "Dateizugriff verweigert"},
      {EISDIR, In("x.car"), "Dateizugriff verweigert"},
      {EROFS, In("x.car"), "Dateizugriff verweigert"},
      {ENOSPC, In("x.car"), "E/A-Fehler 28"},
      {EIO, In("x.car"), "E/A-Fehler 5"},
      {EBUSY, In("x.car"), "E/A-Fehler 16"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileErrorMessage(c.error, c.path), c.message) << c.error << " " << c.path;
  }
}

// A file standing where the path needs a folder is not a folder.
TEST_F(FileErrorMessages, FileInPlaceOfFolderIsNoFolder) {
  {
    // The block makes "plain" exist as a regular file before the checks below; the handle is
    // closed at once.
    std::FILE* f = std::fopen(In("plain").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  EXPECT_EQ(FileErrorMessage(ENOENT, In("plain/x.car")), "Ungültiger Dateiname");
  EXPECT_EQ(FileErrorMessage(ENOENT, "/no-such-root-folder-qv/x.car"), "Ungültiger Dateiname");
  // The parent here is the root folder, which always exists, so the file itself is what is
  // missing.
  EXPECT_EQ(FileErrorMessage(ENOENT, "/x.car"), "Datei nicht gefunden");
}

// The raised error carries the same text FileErrorMessage would give, and it keeps the system
// number.
TEST_F(FileErrorMessages, ThrowCarriesTheMessageAndTheSystemNumber) {
  try {
    ThrowFileError(ENOSPC, In("x.car"));
    FAIL() << "no throw";
  } catch (const CarError& e) {
    EXPECT_STREQ(e.what(), "E/A-Fehler 28");
    EXPECT_EQ(e.systemError(), ENOSPC);
  }
  // An error that does not come from the system reports 0 as its system number.
  try {
    ThrowInvalidInteger("x");
    FAIL() << "no throw";
  } catch (const CarError& e) {
    EXPECT_EQ(e.systemError(), 0);
  }
}

}  // namespace
}  // namespace qv
