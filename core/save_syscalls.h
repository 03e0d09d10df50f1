#pragma once

// The system calls the car file writer uses to put a file on disk, as one table of
// function pointers. Production code uses the POSIX calls; a test installs its own
// table to make a chosen call fail with a chosen errno.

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
};

// The POSIX calls.
const SaveSyscalls& PosixSaveSyscalls();
// The table the writer uses now.
const SaveSyscalls& CurrentSaveSyscalls();
// Installs `table` and returns the one it replaces. Not thread safe: tests swap it
// before they save and put the old one back afterwards.
SaveSyscalls SetSaveSyscalls(const SaveSyscalls& table);

}  // namespace qv
