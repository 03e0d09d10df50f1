// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the file layer, on real files: paths in UTF-8, the error table
// by Windows' numbers, and the save through a temporary file and ReplaceFileW.

#include <windows.h>

#include <cstring>

#include "car_definition.h"
#include "car_file.h"
#include "file_errors.h"
#include "windows_files.h"
#include "windows_test_support.h"

namespace qvtest {
namespace {

using qv::CarDefinition;

TEST(WindowsFileErrors, MessageByWindowsNumber) {
  const struct {
    int error;
    const char* message;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "Datei nicht gefunden"},
      {ERROR_PATH_NOT_FOUND, "Ungültiger Dateiname"},
      {ERROR_TOO_MANY_OPEN_FILES, "Zu viele geöffnete Dateien"},
      {ERROR_ACCESS_DENIED, "Dateizugriff verweigert"},
      {ERROR_SHARING_VIOLATION, "E/A-Fehler 32"},
      {ERROR_DISK_FULL, "E/A-Fehler 112"},
      {ERROR_INVALID_NAME, "E/A-Fehler 123"},
      // errno's numbers mean nothing here: ENOENT's 2 is Windows' file not found, but
      // EACCES's 13 is Windows' "invalid data".
      {13, "E/A-Fehler 13"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureWithNumberOf([&] { qv::ThrowFileError(c.error, "x.car"); }),
              (Failure{c.message, c.error}));
  }
}

// What qvcar prints after "E/A-Fehler N": Windows' words for N, not errno's (whose
// 32 is "Broken pipe"), as one line without Windows' closing period.
TEST(WindowsFileErrors, SystemWordsAreWindowsOwn) {
  for (const int error : {ERROR_SHARING_VIOLATION, ERROR_DISK_FULL}) {
    SCOPED_TRACE(error);
    const std::string words = qv::SystemErrorWords(error);
    EXPECT_FALSE(words.empty());
    EXPECT_NE(words, std::strerror(error));
    EXPECT_EQ(words.find_first_of("\r\n"), std::string::npos) << words;
    EXPECT_FALSE(words.ends_with('.')) << words;
  }
}

class WindowsFileLayer : public WindowsFolderTest {};

TEST_F(WindowsFileLayer, ReadAndSaveFailuresCarryWindowsNumbers) {
  fs::create_directory(dir_ / "folder.car");
  const struct {
    const char* what;
    std::string path;
    Failure failure;
  } cases[] = {
      {"missing file", In("missing.car"), {"Datei nicht gefunden", ERROR_FILE_NOT_FOUND}},
      {"missing folder",
       In("no such folder/a.car"),
       {"Ungültiger Dateiname", ERROR_PATH_NOT_FOUND}},
      {"a folder", In("folder.car"), {"Dateizugriff verweigert", ERROR_ACCESS_DENIED}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CarDefinition car;
    EXPECT_EQ(FailureWithNumberOf([&] { qv::ReadCarFile(car, c.path); }), c.failure);
  }
  // A save into a missing folder or over a folder fails the same way; a missing file
  // is simply made.
  for (const auto& c : {cases[1], cases[2]}) {
    SCOPED_TRACE(std::string("save: ") + c.what);
    EXPECT_EQ(
        FailureWithNumberOf([&] { qv::WriteCarFile(CarDefinition(), c.path, kWhen, kGerman); }),
        c.failure);
  }
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"folder.car"});
}

TEST_F(WindowsFileLayer, UnicodePathsReachTheFileSystemAsUtf16) {
  // "Wägen €" and "Öl €.car" in UTF-8: neither fits one ANSI code page with the other.
  const std::string folder = "W\xC3\xA4gen \xE2\x82\xAC";
  const std::string name = "\xC3\x96l \xE2\x82\xAC.car";
  ASSERT_TRUE(::CreateDirectoryW(qv::WidePath(In(folder)).c_str(), nullptr));
  const std::string path = In(folder) + "\\" + name;
  CarDefinition car;
  car.Name = "Unicode";
  qv::WriteCarFile(car, path, kWhen, kGerman);

  WIN32_FIND_DATAW found;
  const HANDLE search = ::FindFirstFileW((qv::WidePath(In(folder)) + L"\\*.car").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  ::FindClose(search);
  EXPECT_EQ(std::wstring(found.cFileName), L"\u00D6l \u20AC.car");

  CarDefinition read;
  qv::ReadCarFile(read, path);
  EXPECT_EQ(read.Name, "Unicode");
}

TEST_F(WindowsFileLayer, SaveWritesTheTextAndKeepsTheReplacedFilesAttributes) {
  CarDefinition car;
  car.Name = "Fresh";
  const std::string text = qv::CarFileText(car, "18.08.2004 14:05:09");
  const std::string path = In("mine.car");
  qv::WriteCarFile(car, path, kWhen, kGerman);
  EXPECT_EQ(ReadBytes(dir_ / "mine.car"), text);

  // ReplaceFileW hands the old file's attributes to the new one.
  WriteBytes(dir_ / "mine.car", "Car\r\nEarlier\r\nEnd\r\n");
  ASSERT_TRUE(::SetFileAttributesW(qv::WidePath(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  qv::WriteCarFile(car, path, kWhen, kGerman);
  EXPECT_EQ(ReadBytes(dir_ / "mine.car"), text);
  EXPECT_TRUE(::GetFileAttributesW(qv::WidePath(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"mine.car"});
}

// The file is left as it was, no temporary file stays and no handle is left open.
void ExpectRefusedSave(const fs::path& dir, const std::string& path, const Failure& failure) {
  const std::string earlier = ReadBytes(path);
  DWORD handlesBefore = 0, handlesAfter = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &handlesBefore);
  EXPECT_EQ(FailureWithNumberOf([&] { qv::WriteCarFile(CarDefinition(), path, kWhen, kGerman); }),
            failure);
  ::GetProcessHandleCount(::GetCurrentProcess(), &handlesAfter);
  EXPECT_EQ(handlesAfter, handlesBefore);
  EXPECT_EQ(ReadBytes(path), earlier);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"mine.car"});
}

TEST_F(WindowsFileLayer, ReadOnlyFileIsRefused) {
  const std::string path = In("mine.car");
  WriteBytes(path, "Car\r\nEarlier\r\nEnd\r\n");
  ASSERT_TRUE(::SetFileAttributesW(qv::WidePath(path).c_str(), FILE_ATTRIBUTE_READONLY));
  ExpectRefusedSave(dir_, path, {"Dateizugriff verweigert", ERROR_ACCESS_DENIED});
  ::SetFileAttributesW(qv::WidePath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFileLayer, FileAnotherProgramHoldsOpenFailsWith32) {
  const std::string path = In("mine.car");
  WriteBytes(path, "Car\r\nEarlier\r\nEnd\r\n");
  // Held open without sharing, as an editor that locks its file does.
  const HANDLE held = ::CreateFileW(qv::WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ExpectRefusedSave(dir_, path, {"E/A-Fehler 32", ERROR_SHARING_VIOLATION});
  CarDefinition car;
  EXPECT_EQ(FailureWithNumberOf([&] { qv::ReadCarFile(car, path); }),
            (Failure{"E/A-Fehler 32", ERROR_SHARING_VIOLATION}));
  ::CloseHandle(held);

  // Once it is let go, the save goes through.
  qv::WriteCarFile(CarDefinition(), path, kWhen, kGerman);
  EXPECT_EQ(ReadBytes(path), qv::CarFileText(CarDefinition(), "18.08.2004 14:05:09"));
}

TEST_F(WindowsFileLayer, FileHeldOpenToBeDeletedOnCloseIsRead) {
  // As qvcar holds its copy of standard input while the reader opens it by name.
  const std::string path = In("copy.tmp");
  const HANDLE held =
      ::CreateFileW(qv::WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string text = "Car\r\nHeld\r\nEnd\r\n";
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(held, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
  CarDefinition car;
  qv::ReadCarFile(car, path);
  EXPECT_EQ(car.Name, "Held");
  ::CloseHandle(held);
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace qvtest
