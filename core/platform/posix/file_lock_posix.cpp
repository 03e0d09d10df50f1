// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "fd_guard.h"
#include "file_errors.h"
#include "file_lock.h"
#include "posix_file_lock.h"
#include "retried_call.h"

namespace qv {

FileIdentity IdentityOf(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void LockOpenFile(int fd, int operation, const std::string& path, FlockCall flock) {
  if (HeldForUpdate(IdentityOf(fd))) return;
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  std::chrono::milliseconds pause{5};
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return;
    // NFS without a lock manager, some FUSE file systems: they cannot lock at all. NFS
    // turns an exclusive flock into a write lock, which it refuses (EBADF) on a file
    // open for reading only: that file goes unlocked rather than unsaved.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EBADF) return;
    if (errno != EWOULDBLOCK && errno != EINTR) ThrowFileError(errno, path);
    if (std::chrono::steady_clock::now() >= deadline) {
      ThrowFileError(EWOULDBLOCK, path, FileNote::kLockedElsewhere, path);
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds{100});
  }
}

bool StillNamedBy(int fd, const std::string& path) {
  struct stat named;
  if (::stat(path.c_str(), &named) != 0) return true;
  return IdentityOf(fd) == FileIdentity{static_cast<std::uint64_t>(named.st_dev),
                                        static_cast<std::uint64_t>(named.st_ino)};
}

CarUpdateLock::CarUpdateLock(const std::string& path) : handle_(-1) {
  // A save through a rename puts a new file in place: the lock is taken again on that.
  for (int attempt = 0; attempt < 10; ++attempt) {
    // A device is not even opened: opening some (tapes) does something.
    struct stat named;
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    const int raw =
        Retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); });
    if (raw < 0) return;
    FdGuard fd(raw);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    LockOpenFile(fd.get(), LOCK_EX, path, ::flock);
    if (!StillNamedBy(fd.get(), path)) continue;
    file_ = IdentityOf(fd.get());
    MarkHeldForUpdate(file_, true);
    handle_ = fd.release();
    return;
  }
  ThrowFileError(EWOULDBLOCK, path, FileNote::kLockedElsewhere, path);
}

CarUpdateLock::~CarUpdateLock() {
  if (handle_ < 0) return;
  MarkHeldForUpdate(file_, false);
  ::close(static_cast<int>(handle_));
}

}  // namespace qv
