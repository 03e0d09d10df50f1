// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace qv {

// A file as the system knows it, whatever its names: device and inode on POSIX,
// volume and file index on Windows.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator<(const FileIdentity& other) const {
    return volume != other.volume ? volume < other.volume : index < other.index;
  }
  bool operator==(const FileIdentity& other) const = default;
};

// The files this process holds for an update (CarUpdateLock). A load or save of such a
// file by this same process must not wait for the lock: it would wait for itself.
bool HeldForUpdate(const FileIdentity& file);
void MarkHeldForUpdate(const FileIdentity& file, bool held);

}  // namespace qv
