// SPDX-License-Identifier: GPL-3.0-or-later
#include "large_cars.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base_cars.h"
#include "car_file.h"

namespace qv::bench {
namespace {

constexpr int kGlannet = 2;
constexpr size_t kLineOverhead = 4 + 2;  // the indent before a description line, CR LF after

// Lines of the length the description box shows, each a little different so no
// stage can take a shortcut on repeated text.
std::string DescriptionLine(size_t index) {
  static const char* const kWords[] = {"grip",   "tarmac", "slides", "engine", "corner",
                                       "brakes", "gravel", "drifts", "weight", "speed"};
  std::string line = "Line " + std::to_string(index) + ":";
  for (size_t w = index; line.size() < 52; w = w * 7 + 3) {
    line += ' ';
    line += kWords[w % std::size(kWords)];
  }
  return line;
}

std::string LongLine(size_t length) {
  static constexpr std::string_view kText = "A car that never ends, described at length. ";
  std::string line;
  line.reserve(length);
  while (line.size() < length) line.append(kText.substr(0, length - line.size()));
  return line;
}

}  // namespace

const char* ShapeName(CarShape shape) {
  return shape == CarShape::kDescriptionLines ? "lines" : "longline";
}

std::string LargeCarFileName(CarShape shape, size_t megabytes) {
  return std::string(ShapeName(shape)) + "-" + std::to_string(megabytes) + "MB.car";
}

CarDefinition LargeCar(CarShape shape, size_t bytes) {
  CarDefinition car;
  ApplyBaseCar(car, kGlannet);
  // Emptied first so that the frame is the written file without any description lines.
  car.Description.clear();
  // The count line grows with the count, so leave room for its digits.
  const size_t frame = WrittenText(car).size() + 16;
  // A size below the frame leaves the body at 0: no lines at all, or one empty long line.
  const size_t body = bytes > frame ? bytes - frame : 0;
  if (shape == CarShape::kLongLine) {
    car.Description.push_back(LongLine(body > kLineOverhead ? body - kLineOverhead : 0));
    return car;
  }
  // The loop stops at the first line that reaches the body, so it can overshoot by up to one line:
  // a body of 100 with 58-byte lines takes two lines, 116 bytes.
  for (size_t written = 0; written < body;) {
    car.Description.push_back(DescriptionLine(car.Description.size()));
    written += car.Description.back().size() + kLineOverhead;
  }
  return car;
}

LocalDateTime FixedTime() { return {2004, 8, 18, 14, 5, 9}; }

RegionalSettings FixedRegion() { return {"dd.MM.yyyy", ":", true, false, "", "", false}; }

std::string WrittenText(const CarDefinition& car) {
  return CarFileText(car, FormatDateTime(FixedTime(), FixedRegion()));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the check so that a failure to write the last buffered bytes is caught too.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace qv::bench
