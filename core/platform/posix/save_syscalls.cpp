// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_syscalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qv {
namespace {

// ::open is variadic; the table needs a plain three-argument function.
int PosixOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// posix_fallocate returns its error instead of setting errno.
int PosixFallocate(int fd, off_t offset, off_t length) {
  const int error = ::posix_fallocate(fd, offset, length);
  if (error == 0) return 0;
  errno = error;
  return -1;
}

const SaveSyscalls kPosix = {
    PosixOpen,      ::write,  ::fsync,        ::fchmod,    ::close,    ::rename,
    ::unlink,       ::linkat, ::fchown,       ::listxattr, ::getxattr, ::fsetxattr,
    ::fremovexattr, ::flock,  PosixFallocate, ::pread,     ::pwrite,   ::ftruncate,
};

SaveSyscalls current = kPosix;

}  // namespace

const SaveSyscalls& PosixSaveSyscalls() { return kPosix; }

const SaveSyscalls& CurrentSaveSyscalls() { return current; }

SaveSyscalls SetSaveSyscalls(const SaveSyscalls& table) {
  const SaveSyscalls previous = current;
  current = table;
  return previous;
}

}  // namespace qv
