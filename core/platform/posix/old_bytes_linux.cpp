// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "file_errors.h"
#include "old_bytes.h"
#include "produced_blocks.h"
#include "retried_call.h"
#include "unnamed_file.h"

namespace qv {

// Keeps a file's old bytes, in memory or, past kOldBytesInMemory, in an unnamed temporary file,
// and hands them back block by block. The constructor reads through the given pread until the size
// is reached or the file ends. Spill writes each block at the offset it came from, so ForEachBlock
// can read it back at the same offsets. WriteAllAt is both the spill's writer and a general writer
// for callers.
bool WriteAllAt(ssize_t (*pwrite)(int, const void*, size_t, off_t), int fd, std::string_view bytes,
                off_t at) {
  while (!bytes.empty()) {
    const ssize_t put = Retried([&] { return pwrite(fd, bytes.data(), bytes.size(), at); });
    if (put < 0) return false;
    // A write that puts nothing would loop forever without progress, so it is reported as EIO.
    if (put == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(put));
    at += put;
  }
  return true;
}

OldBytes::OldBytes(const SaveSyscalls& sys, int fd, size_t size, const std::string& path) {
  if (size > kOldBytesInMemory) {
    Spill(sys, fd, size, path);
    return;
  }
  memory_.resize(size);
  while (size_ < size) {
    const ssize_t got = Retried([&] {
      return sys.pread(fd, memory_.data() + size_, size - size_, static_cast<off_t>(size_));
    });
    if (got < 0) ThrowFileError(errno, path);
    if (got == 0) break;  // it shrank meanwhile
    size_ += static_cast<size_t>(got);
  }
  // Dropping the unread tail makes size() the bytes actually held.
  memory_.resize(size_);
}

void OldBytes::Spill(const SaveSyscalls& sys, int fd, size_t size, const std::string& path) {
  const int spill = CreateUnnamedFile(TemporaryFolder(), "qvcar-old");
  if (spill < 0) ThrowFileError(errno, path, FileNote::kNoRoomForOldCar, path);
  spilled_.emplace(spill);
  std::string block(kWriteBlockSize, '\0');
  while (size_ < size) {
    // The last read is shorter than a block: it takes only what remains up to `size`.
    const size_t want = std::min(block.size(), size - size_);
    const ssize_t got =
        Retried([&] { return sys.pread(fd, block.data(), want, static_cast<off_t>(size_)); });
    if (got < 0) ThrowFileError(errno, path);
    if (got == 0) break;
    if (!WriteAllAt(::pwrite, spill, std::string_view(block.data(), static_cast<size_t>(got)),
                    static_cast<off_t>(size_))) {
      ThrowFileError(errno, path, FileNote::kNoRoomForOldCar, path);
    }
    size_ += static_cast<size_t>(got);
  }
}

bool OldBytes::ForEachBlock(size_t upTo,
                            const std::function<bool(std::string_view, off_t)>& put) const {
  // A limit past the held bytes is cut to them, so a file that shrank while it was read yields
  // only what was kept.
  upTo = std::min(upTo, size_);
  if (!spilled_) {
    for (size_t at = 0; at < upTo; at += kWriteBlockSize) {
      // substr cuts the last block at the end of memory_, so it may be shorter than
      // kWriteBlockSize.
      if (!put(std::string_view(memory_).substr(at, kWriteBlockSize), static_cast<off_t>(at))) {
        return false;
      }
    }
    return true;
  }
  std::string block(kWriteBlockSize, '\0');
  for (size_t at = 0; at < upTo; at += kWriteBlockSize) {
    // The length comes from size_, not upTo, so a block that starts before upTo is handed over
    // whole.
    const size_t want = std::min(block.size(), size_ - at);
    size_t got = 0;
    while (got < want) {
      const ssize_t read = Retried([&] {
        return ::pread(spilled_->get(), block.data() + got, want - got,
                       static_cast<off_t>(at + got));
      });
      // A read error or an early end of the spill stops the walk and returns false, as a refusal
      // by put would.
      if (read <= 0) return false;
      got += static_cast<size_t>(read);
    }
    if (!put(std::string_view(block.data(), want), static_cast<off_t>(at))) return false;
  }
  return true;
}

}  // namespace qv
