// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one car file into a fresh definition, for measuring a read from outside the
// process (peak memory, profiles). With a count, reads it that many times into the
// same definition, as the editor does on repeated loads.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "car_file.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FILE [TIMES]\n", argv[0]);
    return 1;
  }
  const long times = argc == 3 ? std::atol(argv[2]) : 1;
  try {
    qv::CarDefinition car;
    for (long i = 0; i < times; ++i) qv::ReadCarFile(car, argv[1]);
    std::printf("%zu description lines\n", car.Description.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
