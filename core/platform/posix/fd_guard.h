// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Closes a file descriptor when the scope ends, so a file opened by an operation
// is closed on every way out of it, failures included.

#include <unistd.h>

#include <utility>

namespace qv {

class FdGuard {
 public:
  using CloseFn = int (*)(int);

  explicit FdGuard(int fd, CloseFn close = ::close) : fd_(fd), close_(close) {}
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  ~FdGuard() {
    // An error here cannot be reported: this close runs only on a path that is
    // already failing, and the first failure is the one the user sees.
    if (fd_ >= 0) close_(fd_);
  }

  int get() const { return fd_; }
  // Hands the descriptor to a caller that closes it and checks the result.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
  CloseFn close_;
};

}  // namespace qv
