// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows save where it meets other programs and leftovers: a lock held elsewhere
// ends a load after a few seconds, temporaries are hidden while they exist and a
// temporary a killed save left is removed by the next one.

#include <windows.h>

#include <chrono>

#include "car_definition.h"
#include "car_file.h"
#include "file_lock.h"
#include "windows_files.h"
#include "windows_test_support.h"

namespace qvtest {
namespace {

using qv::CarDefinition;

class WindowsSaveSafeguards : public WindowsFolderTest {};

// Another program locking the whole file (LockFileEx over every byte) keeps a load
// waiting for a few seconds, then it fails with a message naming the file.
TEST_F(WindowsSaveSafeguards, ALockHeldElsewhereEndsALoadWithAMessage) {
  const std::string path = In("mine.car");
  qv::WriteCarFile(CarDefinition(), path, kWhen, kGerman);
  const HANDLE held =
      ::CreateFileW(qv::WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  OVERLAPPED all{};
  ASSERT_TRUE(::LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &all));
  const auto start = std::chrono::steady_clock::now();
  CarDefinition car;
  const Failure failure = FailureWithNumberOf([&] { qv::ReadCarFile(car, path); });
  const auto waited = std::chrono::steady_clock::now() - start;
  ::UnlockFileEx(held, 0, MAXDWORD, MAXDWORD, &all);
  ::CloseHandle(held);
  EXPECT_EQ(failure, (Failure{"E/A-Fehler 33. Another program keeps '" + path +
                                  "' locked; try again when it is done",
                              ERROR_LOCK_VIOLATION}));
  EXPECT_GE(waited, qv::kLockWait * 9 / 10);
  EXPECT_LT(waited, qv::kLockWait * 3);
  // Let go, the car loads.
  EXPECT_EQ(FailureWithNumberOf([&] { qv::ReadCarFile(car, path); }), Failure{});
}

// A temporary left by a killed save is removed by the next save in its folder; one a
// running save holds open, and every other name, stay. The new car is not hidden,
// though its temporary was.
TEST_F(WindowsSaveSafeguards, TheNextSaveRemovesLeftTemporaries) {
  for (const char* name : {".qvcar-Left1234.tmp", ".qvcar-held5678.tmp", ".qvcar-notes.txt"}) {
    WriteBytes(dir_ / name, "a whole car");
  }
  const HANDLE held = ::CreateFileW(qv::WidePath(In(".qvcar-held5678.tmp")).c_str(), GENERIC_WRITE,
                                    0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string path = In("mine.car");
  qv::WriteCarFile(CarDefinition(), path, kWhen, kGerman);
  ::CloseHandle(held);
  EXPECT_EQ(Entries(dir_),
            (std::vector<std::string>{".qvcar-held5678.tmp", ".qvcar-notes.txt", "mine.car"}));
  EXPECT_FALSE(::GetFileAttributesW(qv::WidePath(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace
}  // namespace qvtest
