// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_file_line_reader.h"

#include <algorithm>

#include "line_breaks.h"

namespace qv {
namespace {

// A lambda, so the scan over long lines inlines it.
constexpr auto kIsLineStop = [](char c) { return BreaksLine(c); };

// The scan stops at the very characters the messages name.
constexpr bool ScanAgreesWithNames() {
  for (int c = 0; c < 256; ++c) {
    if (BreaksLine(static_cast<char>(c)) != (LineBreakOf(static_cast<char32_t>(c)) != nullptr)) {
      return false;
    }
  }
  return true;
}
static_assert(ScanAgreesWithNames());

}  // namespace

bool CarFileLineReader::AtEnd() {
  if (begin_ == end_ && !ended_) Fill();
  if (begin_ < end_ && buffer_[begin_] == kCtrlZ) ended_ = true;
  return begin_ == end_ || ended_;
}

void CarFileLineReader::Read(std::string& line) {
  line.clear();
  if (AtEnd()) return;
  ++number_;
  while (!AtEnd()) {
    const char* chunk = buffer_.get() + begin_;
    const char* chunk_end = buffer_.get() + end_;
    const char* stop = std::find_if(chunk, chunk_end, kIsLineStop);
    Append(line, chunk, stop);
    begin_ = stop - buffer_.get();
    if (stop == chunk_end) continue;  // the line goes on in the next block
    const char terminator = *stop;
    if (terminator == kCtrlZ) return;  // AtEnd sees it from now on
    ++begin_;
    if (terminator == kCarriageReturn && !AtEnd() && buffer_[begin_] == kLineFeed) ++begin_;
    return;
  }
}

void CarFileLineReader::Fill() {
  begin_ = 0;
  end_ = file_.Read(buffer_.get(), kBlockSize);
  if (end_ == 0) ended_ = true;
  unread_hint_ -= std::min(unread_hint_, end_);
}

// A line longer than a block is most likely the rest of a file that has no line ends:
// it gets room for every byte still unread at once, so a huge line costs one
// allocation of at most the file's size and no copies on the way there.
void CarFileLineReader::Append(std::string& line, const char* from, const char* to) {
  const size_t needed = line.size() + (to - from);
  if (needed > kBlockSize && needed > line.capacity()) {
    line.reserve(needed + (end_ - (to - buffer_.get())) + unread_hint_);
  }
  line.append(from, to);
}

}  // namespace qv
