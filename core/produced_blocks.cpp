// SPDX-License-Identifier: GPL-3.0-or-later
#include "produced_blocks.h"

#include <algorithm>
#include <string>

namespace qv {

void WriteInBlocks(const Producer& produce, const std::function<void(std::string_view)>& write) {
  std::string block;
  block.reserve(kWriteBlockSize);
  produce([&](std::string_view piece) {
    while (!piece.empty()) {
      // The take never exceeds the room left, so block never grows past kWriteBlockSize.
      const size_t take = std::min(piece.size(), kWriteBlockSize - block.size());
      block.append(piece.substr(0, take));
      piece.remove_prefix(take);
      // Only full blocks go out: pieces of 40 and 30 KiB give one 64 KiB write and leave 6 KiB in
      // block.
      if (block.size() == kWriteBlockSize) {
        write(block);
        block.clear();
      }
    }
  });
  // The rest is written even when it is empty, as one last write.
  write(block);
}

size_t ProducedSize(const Producer& produce) {
  size_t size = 0;
  produce([&](std::string_view piece) { size += piece.size(); });
  return size;
}

}  // namespace qv
