// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// A file open for reading from its start, closed when the object goes. The system's
// own calls sit behind this: input_file_posix.cpp or input_file_windows.cpp.
class InputFile {
 public:
  // Throws CarError with the file error message when the file cannot be opened.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The size the file had when it was opened; 0 where that is unknown (a pipe, a
  // device). Only a hint: the file may change while it is read.
  size_t SizeHint() const { return size_hint_; }
  // Reads up to `size` bytes into `buffer`; 0 at the end of the file. Throws CarError
  // with the file error message when reading fails.
  size_t Read(char* buffer, size_t size);

 private:
  std::string path_;
  std::intptr_t handle_;  // a descriptor or a HANDLE
  size_t size_hint_ = 0;
};

}  // namespace qv
