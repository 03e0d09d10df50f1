// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fd_guard.h"
#include "file_errors.h"
#include "input_file.h"
#include "posix_file_lock.h"
#include "retried_call.h"

namespace qv {

InputFile::InputFile(const std::string& path) : path_(path) {
  // A regular file is read under a shared lock, so an in-place save of this program is
  // never read half done. A save through a rename may put a new file at the path while
  // the lock is waited for: that one is read instead.
  for (int attempt = 0;; ++attempt) {
    const int raw = Retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (raw < 0) ThrowFileError(errno, path_);
    FdGuard fd(raw);
    struct stat info;
    const bool regular = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
    if (regular) {
      LockOpenFile(fd.get(), LOCK_SH, path_, ::flock);
      if (attempt < 10 && !StillNamedBy(fd.get(), path_)) continue;
      if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
        size_hint_ = static_cast<size_t>(info.st_size);
      }
    }
    handle_ = fd.release();
    return;
  }
}

InputFile::~InputFile() { ::close(static_cast<int>(handle_)); }

size_t InputFile::Read(char* buffer, size_t size) {
  const ssize_t got = Retried([&] { return ::read(static_cast<int>(handle_), buffer, size); });
  if (got < 0) ThrowFileError(errno, path_);
  return static_cast<size_t>(got);
}

}  // namespace qv
