// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// What a file is at one moment, to tell later whether another program has changed
// it: its identity (the same file, not one renamed over it), size and modification
// time, and for a file of up to kStampHashLimit bytes a hash of its bytes.
struct FileStamp {
  std::uint64_t device = 0;  // the volume (POSIX st_dev; Windows' volume serial number)
  std::uint64_t file = 0;    // the file on it (POSIX st_ino; Windows' file index)
  std::uint64_t size = 0;
  // In the system's own unit (nanoseconds on POSIX, 100 ns on Windows), compared only
  // with another stamp of the same system.
  std::int64_t modified = 0;
  std::optional<std::uint64_t> hash;  // FNV-1a of the bytes; none for a larger file

  bool operator==(const FileStamp&) const = default;
};

// Files up to this size are hashed: reading them again costs little beside loading.
inline constexpr std::uint64_t kStampHashLimit = 16 * 1024 * 1024;

// The stamp of the file at `path` now, or nothing when there is no file there or it
// cannot be looked at. Never throws.
std::optional<FileStamp> TakeFileStamp(const std::string& path);

enum class FileChange {
  kSame,     // the same bytes as when stamped (by size, time and identity, or by hash)
  kChanged,  // other bytes, or a file that may hold other bytes
  kGone,     // no file there any more
};

// Whether the file at `path` still is what `then` stamped. Identity, size and time all
// alike say it is, without reading it; where they differ, equal size and hash still
// say it is (a file rewritten with the same bytes loses nothing when replaced).
FileChange CompareFileStamp(const std::string& path, const FileStamp& then);

// Whether two stamps are of one file (the same identity), whatever its state.
inline bool SameFile(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.file == b.file;
}

// The platform's part (file_stamp_posix.cpp or file_stamp_windows.cpp): what the system
// tells of the file at `path` without reading it, hash left empty; nothing when it
// cannot be looked at. `regular` is false for a folder, a device or a pipe.
struct FileFacts {
  FileStamp stamp;
  bool regular = false;
};
std::optional<FileFacts> LookAtFile(const std::string& path);

}  // namespace qv
