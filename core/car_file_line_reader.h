// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "input_file.h"

namespace qv {

// The lines of one open car file, as the reader cuts them. A line ends at CR, LF or
// CR LF; the first Ctrl-Z ends the file and nothing after it is read. Reading past
// the end gives empty lines.
//
// The file is read a block at a time rather than whole: a load then holds the file's
// bytes once, in the fields, which keeps a 100 MB car within its memory bound and
// reads pipes and devices, whose size nobody knows beforehand, the same way.
class CarFileLineReader {
 public:
  // Throws CarError with the file error message when the file cannot be opened.
  explicit CarFileLineReader(const std::string& path)
      : file_(path), unread_hint_(file_.SizeHint()) {}

  bool AtEnd();

  // Replaces `line` with the next line; its capacity is reused from line to line.
  void Read(std::string& line);

  // The number of the line read last, from 1; reads past the end do not count.
  long number() const { return number_; }

 private:
  static constexpr size_t kBlockSize = 64 * 1024;

  void Fill();
  void Append(std::string& line, const char* from, const char* to);

  InputFile file_;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
  size_t begin_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  size_t unread_hint_ = 0;
  long number_ = 0;
};

}  // namespace qv
