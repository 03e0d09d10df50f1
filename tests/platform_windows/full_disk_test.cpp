// SPDX-License-Identifier: GPL-3.0-or-later
// A save onto a drive that really runs full. tools/run-tests --arch windows maps a
// drive letter of the wine prefix to a 64 KiB tmpfs and names it in QV_FULL_DRIVE.

#include <cstdlib>
#include <random>

#include "car_definition.h"
#include "car_file.h"
#include "windows_test_support.h"

namespace qvtest {
namespace {

using qv::CarDefinition;

// A description of about 300 KB: far more than the drive holds.
CarDefinition BigCar() {
  CarDefinition car;
  car.Description.assign(6000, std::string(48, 'd'));
  return car;
}

TEST(WindowsFullDisk, ExistingFileSurvivesASaveThatDoesNotFit) {
  const char* drive = std::getenv("QV_FULL_DRIVE");
  if (drive == nullptr || *drive == '\0') {
    GTEST_SKIP() << "no small drive is named in QV_FULL_DRIVE (tools/run-tests --arch windows "
                    "maps one to a 64 KiB tmpfs where it may mount one)";
  }
  const fs::path dir =
      fs::path(std::string(drive) + "\\") / ("qv_full_" + std::to_string(std::random_device{}()));
  ASSERT_TRUE(fs::create_directory(dir)) << dir;
  const std::string path = (dir / "mine.car").string();

  CarDefinition small;
  qv::WriteCarFile(small, path, kWhen, kGerman);
  const std::string earlier = ReadBytes(path);
  ASSERT_FALSE(earlier.empty());

  EXPECT_EQ(FailureWithNumberOf([&] { qv::WriteCarFile(BigCar(), path, kWhen, kGerman); }),
            (Failure{"E/A-Fehler 112", 112}));
  EXPECT_EQ(ReadBytes(path), earlier);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"mine.car"});

  // The failed attempt gave its space back: a car that fits is saved.
  small.Name = "Smaller";
  EXPECT_EQ(FailureWithNumberOf([&] { qv::WriteCarFile(small, path, kWhen, kGerman); }), Failure{});
  EXPECT_NE(ReadBytes(path).find("Smaller"), std::string::npos);
  fs::remove_all(dir);
}

// A folder that takes no new file, on a disk with about 8 KiB free: tools/run-tests
// --arch windows names it in QV_CLOSED_FOLDER, with "mine.car" in it. The save is
// written in place; one that does not fit must leave the old car whole.
TEST(WindowsFullDisk, InPlaceSaveThatDoesNotFitKeepsTheOldCar) {
  const char* folder = std::getenv("QV_CLOSED_FOLDER");
  if (folder == nullptr || *folder == '\0') {
    GTEST_SKIP() << "no closed folder is named in QV_CLOSED_FOLDER (tools/run-tests --arch "
                    "windows makes one on a loop-mounted ext4 image where it can)";
  }
  const fs::path dir = folder;
  const std::string path = (dir / "mine.car").string();
  const std::string earlier = ReadBytes(path);
  ASSERT_EQ(earlier, "the old car\r\n");

  EXPECT_EQ(FailureWithNumberOf([&] { qv::WriteCarFile(BigCar(), path, kWhen, kGerman); }),
            (Failure{"E/A-Fehler 112", 112}));
  EXPECT_EQ(ReadBytes(path), earlier);

  CarDefinition small;
  small.Name = "Smaller";
  EXPECT_EQ(FailureWithNumberOf([&] { qv::WriteCarFile(small, path, kWhen, kGerman); }), Failure{});
  EXPECT_NE(ReadBytes(path).find("Smaller"), std::string::npos);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"mine.car"});
}

}  // namespace
}  // namespace qvtest
