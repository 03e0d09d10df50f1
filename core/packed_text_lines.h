// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace qv {

// A list of lines kept in one buffer: each line is its length (seven bits a byte,
// low bits first, the high bit set where more follow) and then its bytes. A car's
// description may hold millions of lines, most of them short or empty; a string per
// line would cost 32 bytes and a heap block each, so a 100 MB file of empty lines
// would take gigabytes. Here a line costs its bytes and one or two more. Any byte
// may stand in a line.
class TextLines {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    std::string_view operator*() const { return {at_ + header_, size_}; }
    Iterator& operator++();
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class TextLines;
    Iterator(const char* at, const char* end);
    void Decode();

    const char* at_ = nullptr;
    const char* end_ = nullptr;
    size_t header_ = 0;  // bytes of the length in front of the line
    size_t size_ = 0;
  };
  using const_iterator = Iterator;
  using value_type = std::string_view;

  TextLines() = default;
  TextLines(std::initializer_list<std::string_view> lines);
  template <typename It>
  TextLines(It first, It last) {
    assign(first, last);
  }

  template <typename It>
  void assign(It first, It last) {
    clear();
    for (; first != last; ++first) push_back(std::string_view(*first));
  }
  void assign(size_t count, std::string_view line);
  void push_back(std::string_view line);
  // Walks the lines: a step back costs as much as a pass over them.
  void pop_back();
  void clear();

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view front() const { return *begin(); }
  // Walks the lines, as pop_back does.
  std::string_view back() const;
  Iterator begin() const { return {bytes_.data(), End()}; }
  Iterator end() const { return {End(), End()}; }

  // The bytes of all lines with `separator` after every line but the last.
  size_t JoinedSize(size_t separatorSize) const;
  // What the lines take in memory, for the memory bounds of the callers.
  size_t BufferBytes() const { return bytes_.capacity(); }

  bool operator==(const TextLines& other) const {
    return count_ == other.count_ && bytes_ == other.bytes_;
  }

 private:
  const char* End() const { return bytes_.data() + bytes_.size(); }
  Iterator Last() const;

  std::string bytes_;
  size_t count_ = 0;
};

}  // namespace qv
