// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the generated car files the benchmarks use into a folder, for profiling the
// reader and the writer outside the benchmark programs.

#include <cstdio>
#include <string>

#include "large_cars.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 1;
  }
  using namespace qv::bench;
  for (CarShape shape : {CarShape::kDescriptionLines, CarShape::kLongLine}) {
    for (size_t mb : {1, 10, 100}) {
      const std::string path = std::string(argv[1]) + "/" + LargeCarFileName(shape, mb);
      WriteBytes(path, WrittenText(LargeCar(shape, mb << 20)));
      std::printf("%s\n", path.c_str());
    }
  }
  return 0;
}
