/*
 * POSIX side of InputFile: open and read are retried while a signal interrupts them (EINTR), and
 * any other failure throws the file error message for the path.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_errors.h"
#include "input_file.h"

namespace qv {

InputFile::InputFile(const std::string& path) : path_(path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno, path_);
  handle_ = fd;
  struct stat info;
  // Only a regular file of nonzero size gives a hint; a pipe, a device or a failed fstat leaves 0.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    size_hint_ = static_cast<size_t>(info.st_size);
  }
}

InputFile::~InputFile() { ::close(static_cast<int>(handle_)); }

size_t InputFile::Read(char* buffer, size_t size) {
  ssize_t got;
  do {
    got = ::read(static_cast<int>(handle_), buffer, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowFileError(errno, path_);
  return static_cast<size_t>(got);
}

}  // namespace qv
