#pragma once

#include <cstdint>
#include <string>

namespace qv::cli {

// A car named on the command line: a path, or "-" for standard input. Standard input
// is first copied into an unnamed temporary file, which is read like any car file
// and may be read more than once (check loads a car, then looks at its lines). The
// system's side sits in car_input.cpp (POSIX) or car_input_windows.cpp.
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

}  // namespace qv::cli
