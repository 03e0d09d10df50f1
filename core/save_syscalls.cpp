#include "save_syscalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace qv {
namespace {

// ::open is variadic; the table needs a plain three-argument function.
int PosixOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const SaveSyscalls kPosix = {PosixOpen, ::write, ::fsync, ::fchmod, ::close, ::rename, ::unlink};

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
