// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file the user may not read, on POSIX: root reads every file, so the
// check runs in a child that gives up root first.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "car_definition.h"
#include "car_error.h"
#include "car_file.h"
#include "temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The load fails with the message, the flags are cleared and nothing else changes.
bool FailsAsDenied(const std::string& path) {
  CarDefinition car;
  try {
    ReadCarFile(car, path);
  } catch (const CarError& e) {
    const bool cleared = !car.antislide_1 && !car.antislide_2 && !car.antislide_3;
    return e.message() == "Dateizugriff verweigert" && cleared && car.grip == CarDefinition().grip;
  }
  return false;
}

TEST(CarFileReaderPosix, FileThatMayNotBeRead) {
  const fs::path dir = qvtest::MakeTempFolder("car_reader_");
  const std::string path = (dir / "car.car").string();
  std::ofstream(path, std::ios::binary) << "  grip 1\r\n";
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  if (geteuid() != 0) {
    EXPECT_TRUE(FailsAsDenied(path));
    fs::remove_all(dir);
    return;
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setuid(65534) != 0) _exit(2);
    _exit(FailsAsDenied(path) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong message, state or no failure, 2: setuid failed";
}

}  // namespace
}  // namespace qv
