// SPDX-License-Identifier: GPL-3.0-or-later
// The file stamp that tells the editor whether another program changed a car file.
#include "file_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "temp_folder.h"

namespace qv {
namespace {

// Each test gets a fresh temporary folder with a "qv-stamp-" prefix, and TearDown removes it with
// everything written inside.
class FileStampTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = qvtest::MakeTempFolder("qv-stamp-"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    // Truncating keeps a shorter rewrite from leaving old bytes at the end. Binary mode keeps each
    // "\r\n" as two bytes on every platform, so the sizes below hold.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Sets the modification time back to `then`'s, as a program that keeps it would.
  static void KeepTime(const std::string& path, std::filesystem::file_time_type then) {
    std::filesystem::last_write_time(path, then);
  }

  std::filesystem::path folder_;
};

TEST_F(FileStampTest, AnUntouchedFileIsTheSame) {
  const std::string car = Path("a.car");
  Write(car, "Car\r\nSpeedy\r\nEnd\r\n");
  const std::optional<FileStamp> stamp = TakeFileStamp(car);
  ASSERT_TRUE(stamp);
  // 18 bytes: "Car", "Speedy" and "End" give 12, and the three "\r\n" pairs give 6.
  EXPECT_EQ(stamp->size, 18u);
  EXPECT_TRUE(stamp->hash);
  EXPECT_EQ(CompareFileStamp(car, *stamp), FileChange::kSame);
  // A second stamp of the untouched file equals the first, compared as whole optionals.
  EXPECT_EQ(TakeFileStamp(car), stamp);
}

// A program that keeps the modification time still changes the size.
TEST_F(FileStampTest, AnotherSizeWithTheTimeKeptIsAChange) {
  const std::string car = Path("a.car");
  Write(car, "Car\r\nSpeedy\r\nEnd\r\n");
  const auto then = std::filesystem::last_write_time(car);
  const FileStamp stamp = *TakeFileStamp(car);
  // "Speedos" is one byte longer than "Speedy", so once the old time is put back only the size
  // differs.
  Write(car, "Car\r\nSpeedos\r\nEnd\r\n");
  KeepTime(car, then);
  EXPECT_EQ(CompareFileStamp(car, stamp), FileChange::kChanged);
}

TEST_F(FileStampTest, ANewerTimeWithOtherBytesIsAChange) {
  const std::string car = Path("a.car");
  Write(car, "Car\r\nSpeedy\r\nEnd\r\n");
  const FileStamp stamp = *TakeFileStamp(car);
  // "Speedo" is as long as "Speedy", so the size matches and only the bytes and the later time
  // differ.
  Write(car, "Car\r\nSpeedo\r\nEnd\r\n");
  KeepTime(car, std::filesystem::last_write_time(car) + std::chrono::seconds(5));
  EXPECT_EQ(CompareFileStamp(car, stamp), FileChange::kChanged);
}

TEST_F(FileStampTest, TheSameBytesWrittenAgainAreNoChange) {
  const std::string car = Path("a.car");
  Write(car, "Car\r\nSpeedy\r\nEnd\r\n");
  const FileStamp stamp = *TakeFileStamp(car);
  // The bytes stay as written, so a time five seconds later on its own must still compare as
  // kSame.
  KeepTime(car, std::filesystem::last_write_time(car) + std::chrono::seconds(5));
  EXPECT_EQ(CompareFileStamp(car, stamp), FileChange::kSame);
}

TEST_F(FileStampTest, AFileRenamedOverItIsAChangeUnlessItsBytesAreAlike) {
  const std::string car = Path("a.car");
  const std::string other = Path("b.car");
  Write(car, "Car\r\nSpeedy\r\nEnd\r\n");
  const auto then = std::filesystem::last_write_time(car);
  const FileStamp stamp = *TakeFileStamp(car);
  Write(other, "Car\r\nSpeedo\r\nEnd\r\n");
  KeepTime(other, then);
  // The renamed file has the same size and the old time, so only its other bytes tell it apart.
  std::filesystem::rename(other, car);
  EXPECT_EQ(CompareFileStamp(car, stamp), FileChange::kChanged);
  Write(other, "Car\r\nSpeedy\r\nEnd\r\n");
  // This time the modification time is not put back, yet bytes alike to the stamped ones compare
  // as kSame.
  std::filesystem::rename(other, car);
  EXPECT_EQ(CompareFileStamp(car, stamp), FileChange::kSame);
}

TEST_F(FileStampTest, ADeletedFileIsGone) {
  const std::string car = Path("a.car");
  Write(car, "Car\r\n");
  const FileStamp stamp = *TakeFileStamp(car);
  std::filesystem::remove(car);
  EXPECT_EQ(CompareFileStamp(car, stamp), FileChange::kGone);
  EXPECT_FALSE(TakeFileStamp(car));
}

TEST_F(FileStampTest, TwoPathsOfOneFileAreTheSameFile) {
  const std::string car = Path("a.car");
  Write(car, "Car\r\n");
  Write(Path("b.car"), "Car\r\n");
  // The second path runs through "." but names the same file, while b.car has identical bytes and
  // is still not the same file.
  EXPECT_TRUE(SameFile(*TakeFileStamp(car), *TakeFileStamp(Path(".") + "/a.car")));
  EXPECT_FALSE(SameFile(*TakeFileStamp(car), *TakeFileStamp(Path("b.car"))));
}

TEST_F(FileStampTest, AFolderHasAStampButNoHash) {
  const std::optional<FileStamp> stamp = TakeFileStamp(folder_.string());
  ASSERT_TRUE(stamp);
  EXPECT_FALSE(stamp->hash);
}

TEST_F(FileStampTest, ALargeFileIsStampedWithoutItsHash) {
  const std::string car = Path("large.car");
  // The comma expression creates an empty file and yields its path, which resize_file then grows
  // to one byte past kStampHashLimit.
  std::filesystem::resize_file((Write(car, ""), car), kStampHashLimit + 1);
  const std::optional<FileStamp> stamp = TakeFileStamp(car);
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->size, kStampHashLimit + 1);
  EXPECT_FALSE(stamp->hash);
  // Without a hash, an unchanged file above the limit still compares as kSame.
  EXPECT_EQ(CompareFileStamp(car, *stamp), FileChange::kSame);
}

}  // namespace
}  // namespace qv
