// SPDX-License-Identifier: GPL-3.0-or-later
#include "packed_text_lines.h"

namespace qv {

// Keeps lines in one buffer and walks them with a forward iterator that decodes each line's length
// prefix only when it reaches that line. push_back writes the prefix and then the bytes; Decode
// reads the prefix back, and operator++ skips the prefix and the line together. Prefixes only lead
// forward, so Last, back and pop_back must walk from the start.
TextLines::Iterator::Iterator(const char* at, const char* end) : at_(at), end_(end) { Decode(); }

void TextLines::Iterator::Decode() {
  header_ = 0;
  size_ = 0;
  // At the buffer's end no prefix is read, so end() decodes to header 0, size 0.
  if (at_ == end_) return;
  for (int shift = 0;; shift += 7) {
    // A 300-byte line has the prefix 0xAC 0x02: 0x2C plus 2<<7 makes 300, and header_ becomes 2.
    const auto byte = static_cast<unsigned char>(at_[header_++]);
    size_ |= static_cast<size_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) break;
  }
}

TextLines::Iterator& TextLines::Iterator::operator++() {
  at_ += header_ + size_;
  Decode();
  return *this;
}

TextLines::TextLines(std::initializer_list<std::string_view> lines) {
  assign(lines.begin(), lines.end());
}

void TextLines::assign(size_t count, std::string_view line) {
  clear();
  for (size_t i = 0; i < count; ++i) push_back(line);
}

void TextLines::push_back(std::string_view line) {
  size_t size = line.size();
  do {
    const auto low = static_cast<char>(size & 0x7f);
    size >>= 7;
    // For 300 this pushes 0xAC (0x2C with the high bit, since 2 remains), then 0x02.
    bytes_.push_back(static_cast<char>(size != 0 ? (low | 0x80) : low));
  } while (size != 0);
  bytes_.append(line);
  ++count_;
}

TextLines::Iterator TextLines::Last() const {
  Iterator last = begin();
  for (Iterator next = last; next != end(); ++next) last = next;
  return last;
}

std::string_view TextLines::back() const { return *Last(); }

void TextLines::pop_back() {
  if (count_ == 0) return;
  // Last's at_ is where the last line's prefix begins, so cutting there drops both the prefix and
  // the bytes.
  bytes_.resize(static_cast<size_t>(Last().at_ - bytes_.data()));
  --count_;
}

void TextLines::clear() {
  // The memory goes too: a huge description read before must not stay with the car.
  std::string().swap(bytes_);
  count_ = 0;
}

size_t TextLines::JoinedSize(size_t separatorSize) const {
  size_t total = 0;
  for (std::string_view line : *this) total += line.size() + separatorSize;
  // An empty list gives 0 rather than wrapping below zero.
  return count_ == 0 ? 0 : total - separatorSize;
}

}  // namespace qv
