#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "fd_guard.h"
#include "file_errors.h"
#include "save_syscalls.h"

namespace qv {
namespace {

// Output goes to the kernel one buffer at a time: one write per full buffer and a
// last one for the rest, the flush.
constexpr size_t kBufferSize = 64 * 1024;

void WriteAll(const SaveSyscalls& sys, int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    std::string_view buffer = bytes.substr(0, kBufferSize);
    bytes.remove_prefix(buffer.size());
    while (!buffer.empty()) {
      const ssize_t written = sys.write(fd, buffer.data(), buffer.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        ThrowFileError(errno, path);
      }
      // A regular file never takes zero bytes of a non-empty write; if a device
      // does, retrying would spin forever.
      if (written == 0) ThrowFileError(EIO, path);
      buffer.remove_prefix(static_cast<size_t>(written));
    }
  }
}

using Producer = std::function<void(const ByteSink&)>;

// Gathers the produced pieces into full buffers, so the kernel sees the same writes
// as for bytes given whole: one per full buffer and a last one for the rest.
void WriteProduced(const SaveSyscalls& sys, int fd, const Producer& produce,
                   const std::string& path) {
  std::string buffer;
  buffer.reserve(kBufferSize);
  produce([&](std::string_view piece) {
    while (!piece.empty()) {
      const size_t take = std::min(piece.size(), kBufferSize - buffer.size());
      buffer.append(piece.substr(0, take));
      piece.remove_prefix(take);
      if (buffer.size() == kBufferSize) {
        WriteAll(sys, fd, buffer, path);
        buffer.clear();
      }
    }
  });
  WriteAll(sys, fd, buffer, path);
}

void CloseChecked(const SaveSyscalls& sys, FdGuard& guard, const std::string& path) {
  // Linux frees the descriptor even when close fails, so it is never closed twice.
  if (sys.close(guard.release()) != 0) ThrowFileError(errno, path);
}

// Removes the temporary file unless the rename has made it the target.
class TempFile {
 public:
  TempFile(const SaveSyscalls& sys, std::string path) : sys_(sys), path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (!committed_) sys_.unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }
  void Commit() { committed_ = true; }

 private:
  const SaveSyscalls& sys_;
  std::string path_;
  bool committed_ = false;
};

std::string FolderPrefix(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A fresh name in the target's folder. It does not grow with the target's name, so a
// target whose name is near the length limit still gets a usable temporary.
std::string TempName(const std::string& folder) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof(kChars) - 2);
  std::string name = folder + ".qvcar-";
  for (int i = 0; i < 8; ++i) name += kChars[pick(random)];
  return name + ".tmp";
}

// -1 with errno set when the folder takes no new file.
int CreateTemp(const SaveSyscalls& sys, const std::string& folder, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TempName(folder);
    const int fd = sys.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Devices and pipes cannot be replaced by a rename, and a dangling link has no
// earlier content to protect: these are written directly, at `target`.
void WriteInPlace(const SaveSyscalls& sys, const std::string& target, const Producer& produce,
                  const std::string& path) {
  const int raw =
      sys.open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (raw < 0) ThrowFileError(errno, path);
  FdGuard fd(raw, sys.close);
  WriteProduced(sys, fd.get(), produce, path);
  CloseChecked(sys, fd, path);
}

// Whether a file that exists and may be written is saved in place when its folder
// takes no temporary file beside it.
enum class Fallback { None, WriteInPlace };

// `mode` is the permission set of the file being replaced; a new file keeps what
// open gave it (0666 less the umask), like any newly created file.
void ReplaceThroughTemp(const SaveSyscalls& sys, const std::string& target,
                        std::optional<mode_t> mode, const Producer& produce,
                        const std::string& path, Fallback fallback) {
  std::string name;
  const int raw = CreateTemp(sys, FolderPrefix(target), name);
  if (raw < 0) {
    // The user could save this file before: refusing it now because the folder is
    // closed to new files would take that away. It loses the protection of the
    // rename, as any in-place save does.
    if (fallback == Fallback::WriteInPlace && (errno == EACCES || errno == EPERM)) {
      return WriteInPlace(sys, target, produce, path);
    }
    ThrowFileError(errno, path);
  }
  FdGuard fd(raw, sys.close);
  TempFile temp(sys, name);
  if (mode && sys.fchmod(fd.get(), *mode) != 0) ThrowFileError(errno, path);
  WriteProduced(sys, fd.get(), produce, path);
  int synced;
  do {
    synced = sys.fsync(fd.get());
  } while (synced != 0 && errno == EINTR);
  if (synced != 0) ThrowFileError(errno, path);
  CloseChecked(sys, fd, path);
  if (sys.rename(temp.path().c_str(), target.c_str()) != 0) ThrowFileError(errno, path);
  temp.Commit();
}

// A rename would replace a file the user may not write to; opening it for writing
// (without truncating) keeps the refusal an in-place save would get.
void CheckWritable(const SaveSyscalls& sys, const std::string& target, const std::string& path) {
  const int raw = sys.open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
  if (raw < 0) ThrowFileError(errno, path);
  FdGuard fd(raw, sys.close);
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  ReplaceFileContents(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

void ReplaceFileContents(const std::string& path, const Producer& produce) {
  const SaveSyscalls& sys = CurrentSaveSyscalls();
  struct stat st;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) ThrowFileError(errno, path);
  struct stat link;
  const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);

  if (!exists) {
    if (isLink) return WriteInPlace(sys, path, produce, path);
    return ReplaceThroughTemp(sys, path, std::nullopt, produce, path, Fallback::None);
  }
  if (S_ISDIR(st.st_mode)) ThrowFileError(EISDIR, path);
  if (!S_ISREG(st.st_mode)) return WriteInPlace(sys, path, produce, path);

  // Through a link, the file it points to is replaced and the link stays.
  std::string target = path;
  if (isLink) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) ThrowFileError(errno, path);
    target = resolved;
    std::free(resolved);
  }
  CheckWritable(sys, target, path);
  ReplaceThroughTemp(sys, target, st.st_mode & 07777, produce, path, Fallback::WriteInPlace);
}

}  // namespace qv
