// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The save's system calls beyond the basic seven (open, write, fsync, fchmod, close,
// rename, unlink), each asking the test's `Fails(name)` whether to fail with the errno
// it set, and otherwise doing the real call. A test builds its table from its own
// seven and these.

#include "save_syscalls.h"

namespace qv {

template <bool (*Fails)(const char*)>
void LogFurtherSaveSyscalls(SaveSyscalls& table) {
  table.linkat = [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return Fails("linkat") ? -1 : PosixSaveSyscalls().linkat(fromFolder, from, toFolder, to, flags);
  };
  table.fchown = [](int fd, uid_t owner, gid_t group) {
    return Fails("fchown") ? -1 : PosixSaveSyscalls().fchown(fd, owner, group);
  };
  table.listxattr = [](const char* path, char* names, size_t size) -> ssize_t {
    return Fails("listxattr") ? -1 : PosixSaveSyscalls().listxattr(path, names, size);
  };
  table.getxattr = [](const char* path, const char* name, void* value, size_t size) -> ssize_t {
    return Fails("getxattr") ? -1 : PosixSaveSyscalls().getxattr(path, name, value, size);
  };
  table.fsetxattr = [](int fd, const char* name, const void* value, size_t size, int flags) {
    return Fails("fsetxattr") ? -1 : PosixSaveSyscalls().fsetxattr(fd, name, value, size, flags);
  };
  table.fremovexattr = [](int fd, const char* name) {
    return Fails("fremovexattr") ? -1 : PosixSaveSyscalls().fremovexattr(fd, name);
  };
  table.flock = [](int fd, int operation) {
    return Fails("flock") ? -1 : PosixSaveSyscalls().flock(fd, operation);
  };
  table.fallocate = [](int fd, off_t offset, off_t length) {
    return Fails("fallocate") ? -1 : PosixSaveSyscalls().fallocate(fd, offset, length);
  };
  table.pread = [](int fd, void* data, size_t size, off_t offset) -> ssize_t {
    return Fails("pread") ? -1 : PosixSaveSyscalls().pread(fd, data, size, offset);
  };
  table.pwrite = [](int fd, const void* data, size_t size, off_t offset) -> ssize_t {
    return Fails("pwrite") ? -1 : PosixSaveSyscalls().pwrite(fd, data, size, offset);
  };
  table.ftruncate = [](int fd, off_t length) {
    return Fails("ftruncate") ? -1 : PosixSaveSyscalls().ftruncate(fd, length);
  };
}

// `basic` (the seven) with the further calls logged as well.
template <bool (*Fails)(const char*)>
SaveSyscalls WithFurtherSaveSyscallsLogged(SaveSyscalls basic) {
  LogFurtherSaveSyscalls<Fails>(basic);
  return basic;
}

}  // namespace qv
