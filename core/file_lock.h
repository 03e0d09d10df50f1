// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loads and in-place saves of one car exclude each other: a load holds a shared lock
// on the file while it reads, an in-place save an exclusive one from before it reads
// the old bytes to its last write, so neither ever sees half of another's car. A lock
// another program holds is waited for kLockWait, then the load or save fails with a
// message naming the file: it never waits for ever.

#include <chrono>
#include <cstdint>
#include <string>

#include "held_files.h"

namespace qv {

inline constexpr std::chrono::milliseconds kLockWait{5000};

// Holds the car at `path` for an update read, changed and saved back by this process:
// taken before the car is read and kept until the save has ended, so no other save or
// load comes in between, while this process's own load and save of it go ahead. A path
// that names no regular file readable here holds nothing: the load then fails on its
// own. Throws CarError when another program keeps the file locked past kLockWait.
class CarUpdateLock {
 public:
  explicit CarUpdateLock(const std::string& path);
  ~CarUpdateLock();
  CarUpdateLock(const CarUpdateLock&) = delete;
  CarUpdateLock& operator=(const CarUpdateLock&) = delete;

 private:
  std::intptr_t handle_;  // a descriptor or a HANDLE; none when nothing is held
  FileIdentity file_;
};

}  // namespace qv
