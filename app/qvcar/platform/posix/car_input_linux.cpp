// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input, or a pipe or FIFO named by its path, copied into a file of no name
// (O_TMPFILE) that the reader opens again through /proc/self/fd: Linux alone has both.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "car_error.h"
#include "command_line.h"
#include "fd_guard.h"
#include "file_errors.h"
#include "platform.h"
#include "unnamed_file.h"

namespace qv::cli {
namespace {

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, bytes, size);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return false;
    bytes += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

// Copies all of `from` into `copy`; errno tells why it failed.
bool CopyAll(int from, int copy) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(copy, buffer, static_cast<size_t>(got))) return false;
  }
}

// A pipe or FIFO gives its bytes once: a second open would wait for another writer or
// find nothing ("<(cat car)", "/dev/stdin" on a pipe).
bool ReadOnlyOnce(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

}  // namespace

CarInput::CarInput(const std::string& operand) : name_(operand), path_(operand) {
  const bool standardInput = operand == kStandardStream;
  if (!standardInput && !ReadOnlyOnce(operand)) return;
  const FdGuard source(standardInput ? ::dup(STDIN_FILENO)
                                     : ::open(operand.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.get() < 0) ThrowFileError(errno, name_);
  const std::string folder = TemporaryFolder();
  const int copy = CreateUnnamedFile(folder, "qvcar-stdin");
  if (copy < 0) ThrowFileError(errno, folder + "/");
  if (!CopyAll(source.get(), copy)) {
    const int error = errno;
    ::close(copy);
    ThrowFileError(error, name_);
  }
  copy_ = copy;
  // The reader opens its own descriptor, from the start of the file.
  path_ = "/proc/self/fd/" + std::to_string(copy);
}

CarInput::~CarInput() {
  if (copy_ >= 0) ::close(static_cast<int>(copy_));
}

}  // namespace qv::cli
