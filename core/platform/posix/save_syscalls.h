// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system calls the car file writer uses to put a file on disk, as one table of
// function pointers. Production code uses the POSIX calls; a test installs a copy of
// them with the calls it wants to fail replaced. Every member is set in every table.
// Every call reports failure as -1 with errno set, posix_fallocate included.

#include <sys/types.h>

namespace qv {

struct SaveSyscalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*fchmod)(int fd, mode_t mode);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  ssize_t (*listxattr)(const char* path, char* names, size_t size);
  ssize_t (*getxattr)(const char* path, const char* name, void* value, size_t size);
  int (*fsetxattr)(int fd, const char* name, const void* value, size_t size, int flags);
  int (*fremovexattr)(int fd, const char* name);
  int (*flock)(int fd, int operation);
  int (*fallocate)(int fd, off_t offset, off_t length);
  ssize_t (*pread)(int fd, void* data, size_t size, off_t offset);
  ssize_t (*pwrite)(int fd, const void* data, size_t size, off_t offset);
  int (*ftruncate)(int fd, off_t length);
};

// The POSIX calls.
const SaveSyscalls& PosixSaveSyscalls();
// The table the writer uses now.
const SaveSyscalls& CurrentSaveSyscalls();
// Installs `table` and returns the one it replaces. Not thread safe: tests swap it
// before they save and put the old one back afterwards.
SaveSyscalls SetSaveSyscalls(const SaveSyscalls& table);

}  // namespace qv
