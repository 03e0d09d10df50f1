// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The old content of a car saved in place, kept until the save has ended so that a
// failure can put it back. Up to kOldBytesInMemory it is held in memory; a larger file
// is copied to an unnamed file in the temporary folder ($TMPDIR, else /tmp), so saving
// a small car over a file of gigabytes needs no gigabytes of memory.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fd_guard.h"
#include "save_syscalls.h"

namespace qv {

inline constexpr size_t kOldBytesInMemory = 64 * 1024 * 1024;

// Writes all of `bytes` at offset `at` through `pwrite`, going on after a short write.
// False with errno set where a write fails or puts nothing.
bool WriteAllAt(ssize_t (*pwrite)(int, const void*, size_t, off_t), int fd, std::string_view bytes,
                off_t at);

class OldBytes {
 public:
  // Reads the first `size` bytes of `fd` (fewer where it is shorter). Throws CarError
  // naming `path` where they cannot be read or find no room.
  OldBytes(const SaveSyscalls& sys, int fd, size_t size, const std::string& path);

  size_t size() const { return size_; }
  // Hands the blocks that begin before `upTo` to `put` with their offsets, in order,
  // stopping at the first block `put` refuses. False when it stopped.
  bool ForEachBlock(size_t upTo, const std::function<bool(std::string_view, off_t)>& put) const;

 private:
  void Spill(const SaveSyscalls& sys, int fd, size_t size, const std::string& path);

  std::string memory_;
  std::optional<FdGuard> spilled_;
  size_t size_ = 0;
};

}  // namespace qv
