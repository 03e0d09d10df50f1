// SPDX-License-Identifier: GPL-3.0-or-later
// Saved cars load back: random definitions within the limits of round_trip_rule.h
// survive WriteCarFile and ReadCarFile unchanged, and each limit is a real one.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "car_definition.h"
#include "car_error.h"
#include "car_file.h"
#include "car_format.h"
#include "round_trip_rule.h"
#include "temp_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

const LocalDateTime kWhen{2004, 8, 18, 14, 5, 9};
const RegionalSettings kGerman{"dd.MM.yyyy", ":", true, false, "", "", false};

class WrittenCarsReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = qvtest::MakeTempFolder("qv_round_trip_");
    path_ = (dir_ / "car.car").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Saves `car` and loads the file into a definition whose every field the reader
  // could never produce, so a field the load leaves alone shows.
  CarDefinition SaveAndLoad(const CarDefinition& car) {
    WriteCarFile(car, path_, kWhen, kGerman);
    CarDefinition read = UnreadableCar();
    ReadCarFile(read, path_);
    return read;
  }

  fs::path dir_;
  std::string path_;
};

// What a field may hold and still come back: every byte but the reader's line ends
// (CR, LF, Ctrl-Z), no comma where the writer turns commas into points, no blank
// where the reader splits the line at blanks.
enum class Room { kAnyText, kConverted, kSplit, kConvertedSplit };

Room RoomOf(std::string CarDefinition::*member) {
  const TextField& field = FieldOf(member);
  const bool converted = field.kind != FieldKind::kText;
  const bool split = !field.key.empty() && field.line != FieldLine::kOwn;
  if (converted && split) return Room::kConvertedSplit;
  if (converted) return Room::kConverted;
  return split ? Room::kSplit : Room::kAnyText;
}

class RandomCars {
 public:
  explicit RandomCars(uint32_t seed) : random_(seed) {}

  CarDefinition Next() {
    CarDefinition car;
    for (int i = 0; i < kTextFieldCount; ++i) {
      car.*kTextFields[i].member = Text(RoomOf(kTextFields[i].member));
    }
    car.Description.clear();
    // Mostly short, sometimes empty, now and then longer than one write buffer.
    const int lines = Pick(10) == 0 ? 2000 + Pick(2000) : Pick(6);
    for (int i = 0; i < lines; ++i) car.Description.push_back(Text(Room::kAnyText));
    car.antislide_1 = Pick(2);
    car.antislide_2 = Pick(2);
    car.antislide_3 = Pick(2);
    return car;
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  bool Allowed(char c, Room room) const {
    if (c == '\r' || c == '\n' || c == '\x1a') return false;
    if (c == ',' && (room == Room::kConverted || room == Room::kConvertedSplit)) return false;
    if (c == ' ' && (room == Room::kSplit || room == Room::kConvertedSplit)) return false;
    return true;
  }

  // Random bytes, a decimal number with a point, or a key or "End" with more after it.
  std::string Text(Room room) {
    std::string text;
    switch (Pick(4)) {
      case 0:
        text = std::to_string(Pick(1000)) + "." + std::to_string(Pick(100));
        break;
      case 1:
        text = kStarts[Pick(std::size(kStarts))];
        break;
      default:
        break;
    }
    for (int n = Pick(16); n > 0; --n) text += static_cast<char>(Pick(256));
    std::erase_if(text, [&](char c) { return !Allowed(c, room); });
    return text;
  }

  static constexpr std::string_view kStarts[] = {
      "Car",           "End",        "  description 3", "  antislide 7", "  grip 9",
      "  elasticity ", "  tire 1 2", "  mask a b c",    "    ",          "  enginesample "};
  std::mt19937 random_;
};

TEST_F(WrittenCarsReadBack, RandomCarsWithinTheLimitsComeBackUnchanged) {
  constexpr uint32_t kSeed = 20040818;
  RandomCars cars(kSeed);
  for (int i = 0; i < 300; ++i) {
    const CarDefinition car = cars.Next();
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", car " + std::to_string(i));
    ASSERT_EQ(CheckRoundTrip(car).obstacle, Obstacle::kNone) << CheckRoundTrip(car).where;
    ASSERT_EQ(CarDifferences(SaveAndLoad(car), car), "");
  }
}

TEST_F(WrittenCarsReadBack, EachLimitIsReal) {
  const struct {
    const char* what;
    std::function<void(CarDefinition&)> change;
    Obstacle obstacle;
  } cases[] = {
      {"LF in the name", [](CarDefinition& c) { c.Name = "a\nb"; }, Obstacle::kLineEnd},
      {"CR in a description line", [](CarDefinition& c) { c.Description = {"a\rb"}; },
       Obstacle::kLineEnd},
      {"Ctrl-Z in the mask", [](CarDefinition& c) { c.mask = "a\x1a"; }, Obstacle::kLineEnd},
      {"Author with a line that ends the car", [](CarDefinition& c) { c.Author = "x\nEnd"; },
       Obstacle::kLineEnd},
      {"comma in viscosity", [](CarDefinition& c) { c.viscosity = "0,75"; }, Obstacle::kComma},
      {"comma in the last tire value", [](CarDefinition& c) { c.tire_y2x2 = "2,5"; },
       Obstacle::kComma},
      {"blank in the image", [](CarDefinition& c) { c.image = "my car.png"; }, Obstacle::kBlank},
      {"blank in a tire value", [](CarDefinition& c) { c.tire_y1x1 = "1 "; }, Obstacle::kBlank},
      // The same bytes where they are harmless.
      {"LF-free Author with blanks and a key", [](CarDefinition& c) { c.Author = "  grip 1"; },
       Obstacle::kNone},
      {"comma in a frame value", [](CarDefinition& c) { c.mask_x = "1,5"; }, Obstacle::kNone},
      {"blank in a parameter", [](CarDefinition& c) { c.acceleration = " 2 0 "; }, Obstacle::kNone},
      {"keys and End at the start of values",
       [](CarDefinition& c) {
         c.Name = "End";
         c.Description = {"Car", "  description 9", "End"};
         c.grip = "  elasticity 9";
         c.acceleration = "  tire 1 2";
         c.enginesample = "End.wav";
       },
       Obstacle::kNone},
      {"empty texts and no description",
       [](CarDefinition& c) {
         for (int i = 0; i < kTextFieldCount; ++i) c.*kTextFields[i].member = "";
         c.Description.clear();
       },
       Obstacle::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CarDefinition car;  // the design values, with commas in the decimal fields
    for (const TextField& field : kTextFields) {
      if (field.kind == FieldKind::kParameter) car.*field.member = "1.5";
      if (field.key == kTireKey) car.*field.member = "2.5";
    }
    c.change(car);
    EXPECT_EQ(CheckRoundTrip(car).obstacle, c.obstacle);
    std::error_code ignored;
    fs::remove(path_, ignored);
    if (c.obstacle == Obstacle::kLineEnd) {
      // Such a value would come back as other fields, or end the car: it is refused
      // before a byte is written.
      EXPECT_THROW(WriteCarFile(car, path_, kWhen, kGerman), CarError);
      EXPECT_FALSE(fs::exists(path_));
      continue;
    }
    EXPECT_EQ(CarDifferences(SaveAndLoad(car), car).empty(), c.obstacle == Obstacle::kNone);
  }
}

}  // namespace
}  // namespace qv
