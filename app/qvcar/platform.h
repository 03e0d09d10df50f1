// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What qvcar asks of the system: standard input as a file, a folder's cars, standard
// output written raw. One side for POSIX (platform/posix/, with the Linux-only calls in
// its *_linux.cpp files) and one for Windows (platform/windows/), chosen when building.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::cli {

// A car named on the command line: a path, or "-" for standard input. Standard input,
// and on POSIX a pipe or FIFO named by its path, is first copied into an
// unnamed temporary file, which is read like any car file and may be read more than
// once (check loads a car, then looks at its lines).
class CarInput {
 public:
  // Throws CarError when standard input cannot be read or copied.
  explicit CarInput(const std::string& operand);
  ~CarInput();
  CarInput(const CarInput&) = delete;
  CarInput& operator=(const CarInput&) = delete;

  // What the reader opens.
  const std::string& path() const { return path_; }
  // What messages call the car: the operand as given.
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::string path_;
  // The temporary file holding standard input: a descriptor or a HANDLE, -1 for none
  // (which is also INVALID_HANDLE_VALUE).
  std::intptr_t copy_ = -1;
};

// The paths of the "*.car" files in `folder` (see IsCarFileName in car_operands.h; no
// folders), sorted
// by name. Throws CarError with the file error message when it cannot be read.
std::vector<std::string> CarFilesIn(const std::string& folder);

// Writes `bytes` to standard output exactly as they are, after everything printed
// before. Throws CarError with the file error message.
void WriteStandardOutput(std::string_view bytes);

}  // namespace qv::cli
