// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "car_error.h"
#include "fd_guard.h"
#include "file_errors.h"
#include "file_flags.h"
#include "old_bytes.h"
#include "posix_file_lock.h"
#include "produced_blocks.h"
#include "replace_file.h"
#include "retried_call.h"
#include "save_syscalls.h"
#include "save_temporaries.h"

namespace qv {
namespace {

void WriteAll(const SaveSyscalls& sys, int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    std::string_view buffer = bytes.substr(0, kWriteBlockSize);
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

void WriteProduced(const SaveSyscalls& sys, int fd, const Producer& produce,
                   const std::string& path) {
  WriteInBlocks(produce, [&](std::string_view block) { WriteAll(sys, fd, block, path); });
}

void Sync(const SaveSyscalls& sys, int fd, const std::string& path) {
  if (Retried([&] { return sys.fsync(fd); }) != 0) ThrowFileError(errno, path);
}

void CloseChecked(const SaveSyscalls& sys, FdGuard& guard, const std::string& path) {
  // Linux frees the descriptor even when close fails, so it is never closed twice.
  if (sys.close(guard.release()) != 0) ThrowFileError(errno, path);
}

// "dir/" for "dir/name", "" for a bare name.
std::string FolderPrefix(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::string prefix = FolderPrefix(path);
  return prefix.empty() ? "." : prefix;
}

bool NotSupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// The permissions a file created now gets: 0666 less the umask. The umask can only
// be read by setting it, so it is read from the kernel's status where that is there.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:")) return 0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// The new content before it becomes the target. Unnamed (O_TMPFILE) where the file
// system allows it, so a crash while writing leaves nothing behind; otherwise a
// hidden name of the temporaries' pattern created for this process alone. Either way
// it is locked from its creation to the end of the save, so that no other save takes
// it for a leftover, and removed on every failure.
class NewContent {
 public:
  NewContent(const SaveSyscalls& sys, const std::string& target)
      : sys_(sys), target_(target), prefix_(FolderPrefix(target)) {}
  NewContent(const NewContent&) = delete;
  NewContent& operator=(const NewContent&) = delete;
  ~NewContent() { Remove(); }

  // False with errno set when the folder takes no new file. `mode` is what the
  // unnamed file starts with; a named one is readable by its owner only.
  bool Create(mode_t mode, const std::string& path) {
    const std::string folder = prefix_.empty() ? "." : prefix_;
    const int fd =
        Retried([&] { return sys_.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
    if (fd >= 0) {
      fd_.emplace(fd, sys_.close);
      Lock(path);  // nobody else can see it before it has a name
      return true;
    }
    // Older kernels and some file systems (network, FUSE) know no unnamed files.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TemporaryName(prefix_);
      const int named = Retried(
          [&] { return sys_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
      if (named < 0 && errno != EEXIST) return false;
      if (named < 0) continue;
      fd_.emplace(named, sys_.close);
      struct stat st;
      if (!Lock(path) || ::fstat(fd_->get(), &st) != 0 || st.st_nlink == 0) {
        // Another save took it for a leftover in the moment before the lock, and
        // removes it or has done so already.
        fd_.reset();
        continue;
      }
      linked_ = std::move(name);
      // Some file systems give a new file their own mode whatever was asked for.
      if (sys_.fchmod(fd_->get(), 0600) != 0) ThrowFileError(errno, path);
      return true;
    }
    errno = EEXIST;
    return false;
  }

  int fd() const { return fd_->get(); }
  bool named() const { return !linked_.empty(); }

  // Gives the unnamed file a name: the target's own where there is no such file yet,
  // else a hidden one beside it for the rename.
  void Link(bool replacing, const std::string& path) {
    if (named()) return;
    if (!replacing && LinkAs(target_)) {
      linked_ = target_;
      return;
    }
    if (!replacing && errno != EEXIST) ThrowFileError(errno, path);
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TemporaryName(prefix_);
      if (LinkAs(name)) {
        linked_ = std::move(name);
        return;
      }
      if (errno != EEXIST) ThrowFileError(errno, path);
    }
    ThrowFileError(EEXIST, path);
  }

  // Closes the file and renames the linked name over the target unless it is the
  // target already; from then on the new content is the target's. A second descriptor
  // keeps the lock until the rename is done, while the close is still checked.
  void CloseAndReplace(const std::string& path) {
    FdGuard holder(::fcntl(fd_->get(), F_DUPFD_CLOEXEC, 0));
    CloseChecked(sys_, *fd_, path);
    if (linked_ != target_ && sys_.rename(linked_.c_str(), target_.c_str()) != 0) {
      ThrowFileError(errno, path);
    }
    linked_.clear();
  }

  // Takes the linked name away again; false with the name kept where it cannot.
  bool Remove() {
    if (linked_.empty() || sys_.unlink(linked_.c_str()) == 0 || errno == ENOENT) {
      linked_.clear();
      return true;
    }
    return false;
  }
  const std::string& linkedName() const { return linked_; }

 private:
  // False where another process holds the new file: a save that took it for a leftover.
  // A file system without locks leaves it unlocked; its temporaries stay after a kill.
  bool Lock(const std::string& path) {
    if (Retried([&] { return sys_.flock(fd_->get(), LOCK_EX | LOCK_NB); }) == 0) return true;
    if (errno == EWOULDBLOCK) return false;
    if (errno != ENOLCK && !NotSupported(errno)) ThrowFileError(errno, path);
    return true;
  }

  bool LinkAs(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_->get());
    if (sys_.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    // Without /proc, linking by descriptor needs CAP_DAC_READ_SEARCH: root only.
    if (errno != ENOENT) return false;
    return sys_.linkat(fd_->get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
  }

  const SaveSyscalls& sys_;
  std::string target_;
  std::string prefix_;
  std::optional<FdGuard> fd_;
  std::string linked_;  // removed unless the save completes
};

// The rename is only on disk once the folder is: without this a power cut can bring
// back the old car, or no car at all where the file was new.
void SyncFolder(const SaveSyscalls& sys, const std::string& folder, const std::string& path) {
  const int raw =
      Retried([&] { return sys.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
  if (raw < 0) ThrowFileError(errno, path);
  FdGuard fd(raw, sys.close);
  Sync(sys, fd.get(), path);
  CloseChecked(sys, fd, path);
}

constexpr char kAccessAcl[] = "system.posix_acl_access";

// The extended attributes of the file at `from`, POSIX ACLs among them, onto `fd`.
// Attributes the system will not let this user set (a security label, the trusted
// namespace) are left as the new file has them.
void CopyExtendedAttributes(const SaveSyscalls& sys, const std::string& from, int fd,
                            const std::string& path) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = sys.listxattr(from.c_str(), nullptr, 0);
    if (size < 0 && NotSupported(errno)) return;
    if (size < 0) ThrowFileError(errno, path);
    names.resize(static_cast<size_t>(size));
    const ssize_t got = sys.listxattr(from.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<size_t>(got));
      break;
    }
    if (errno != ERANGE) ThrowFileError(errno, path);  // ERANGE: one was added meanwhile
  }
  bool hasAcl = false;
  std::vector<char> value;
  for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
    const char* name = names.data() + at;
    hasAcl = hasAcl || std::strcmp(name, kAccessAcl) == 0;
    ssize_t size;
    for (;;) {
      size = sys.getxattr(from.c_str(), name, nullptr, 0);
      if (size < 0) break;
      value.resize(static_cast<size_t>(size));
      size = sys.getxattr(from.c_str(), name, value.data(), value.size());
      if (size >= 0 || errno != ERANGE) break;
    }
    if (size < 0 && errno == ENODATA) continue;  // removed meanwhile
    if (size < 0) ThrowFileError(errno, path);
    if (sys.fsetxattr(fd, name, value.data(), static_cast<size_t>(size), 0) != 0 &&
        errno != EPERM && !NotSupported(errno)) {
      ThrowFileError(errno, path);
    }
  }
  // A folder's default ACL gives a new file one; the old file had none.
  if (!hasAcl && sys.fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != EPERM &&
      !NotSupported(errno)) {
    ThrowFileError(errno, path);
  }
}

// Owner, group, extended attributes and mode of the replaced file. Only root may
// give a file away; a user keeps at least the group where they belong to it. The
// mode comes last: changing the owner clears the set-user-ID bits.
void CopyMetadata(const SaveSyscalls& sys, const std::string& from, const struct stat& old, int fd,
                  const std::string& path) {
  if (sys.fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM) ThrowFileError(errno, path);
    if (sys.fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) {
      ThrowFileError(errno, path);
    }
  }
  CopyExtendedAttributes(sys, from, fd, path);
  if (sys.fchmod(fd, old.st_mode & 07777) != 0) ThrowFileError(errno, path);
}

// Puts the old bytes back after a failure that came once the file had changed, in
// blocks, those before `changed` only: a copy-on-write file system needs new room
// even to write bytes over. Where that fails the file is first cut back to its old
// length, which frees what the new car took beyond it, and the bytes are written
// again. False where the file cannot be made the old car again.
bool Restore(const SaveSyscalls& sys, int fd, const OldBytes& old, size_t changed) {
  const auto putBack = [&] {
    return old.ForEachBlock(changed, [&](std::string_view block, off_t at) {
      return WriteAllAt(sys.pwrite, fd, block, at);
    });
  };
  const auto cutBack = [&] {
    return Retried([&] { return sys.ftruncate(fd, static_cast<off_t>(old.size())); }) == 0;
  };
  if (!putBack()) {
    if (!cutBack()) return false;
    // A copy-on-write file system reuses what was freed only once that is on disk.
    Retried([&] { return sys.fsync(fd); });
    ::syncfs(fd);
    if (!putBack()) return false;
  }
  return cutBack() && Retried([&] { return sys.fsync(fd); }) == 0;
}

// Opens the regular file `target` for an in-place save and locks it against this
// program's other saves and loads, waiting a bounded time for them. A save through a
// rename may have put another file in its place meanwhile: that one is opened instead.
FdGuard OpenLockedForUpdate(const SaveSyscalls& sys, const std::string& target, bool& readable,
                            const std::string& path) {
  for (int attempt = 0;; ++attempt) {
    readable = true;
    int raw = Retried([&] { return sys.open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY, 0); });
    if (raw < 0 && errno == EACCES) {
      // Write-only: the old bytes cannot be held, only the reservation protects them.
      readable = false;
      raw = Retried([&] { return sys.open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY, 0); });
    }
    if (raw < 0) ThrowFileError(errno, path);
    FdGuard fd(raw, sys.close);
    LockOpenFile(fd.get(), LOCK_EX, path, sys.flock);
    if (attempt < 10 && !StillNamedBy(fd.get(), target)) continue;
    return FdGuard(fd.release(), sys.close);
  }
}

// A file written over, as an editor without the rename would: where the folder takes
// no new file, or where a new file could not keep the old one's owner. The lock keeps
// this program's other saves and loads out, the new size is reserved before a byte
// changes (a full disk then fails with the old car intact) and the old bytes are put
// back when a later step fails. Only a crash in the middle can still leave a mixture.
void WriteInPlace(const SaveSyscalls& sys, const std::string& target, const Producer& produce,
                  const std::string& path) {
  bool readable = true;
  FdGuard fd = OpenLockedForUpdate(sys, target, readable, path);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) ThrowFileError(errno, path);
  std::optional<OldBytes> old;
  if (readable) old.emplace(sys, fd.get(), static_cast<size_t>(st.st_size), path);

  const size_t size = ProducedSize(produce);
  if (size > 0 &&
      Retried([&] { return sys.fallocate(fd.get(), 0, static_cast<off_t>(size)); }) != 0 &&
      !NotSupported(errno) && errno != EINVAL) {
    const int error = errno;
    // A reservation that failed part way may have grown the file all the same.
    Retried([&] { return sys.ftruncate(fd.get(), st.st_size); });
    ThrowFileError(error, path);
  }
  // The writes go from the start on: what lies before the file offset has changed,
  // and once the file is cut to the new size, all of it.
  bool cut = false;
  const auto changed = [&] {
    const off_t at = ::lseek(fd.get(), 0, SEEK_CUR);
    return cut || at < 0 ? st.st_size : at;
  };
  try {
    WriteProduced(sys, fd.get(), produce, path);
    if (Retried([&] { return sys.ftruncate(fd.get(), static_cast<off_t>(size)); }) != 0) {
      ThrowFileError(errno, path);
    }
    cut = true;
    Sync(sys, fd.get(), path);
  } catch (const CarError& failure) {
    const auto from = static_cast<size_t>(changed());
    if (old ? !Restore(sys, fd.get(), *old, from) : from > 0) {
      throw WithFileNote(failure, FileNote::kNotPutBack, path);
    }
    // Unread but unchanged: only the reservation is undone.
    if (!old) Retried([&] { return sys.ftruncate(fd.get(), st.st_size); });
    throw;
  } catch (...) {
    if (old) Restore(sys, fd.get(), *old, static_cast<size_t>(changed()));
    throw;
  }
  CloseChecked(sys, fd, path);
}

// Only root may give a file away, and a user only a group they belong to: a new file
// in the old one's place would then belong to someone else.
bool CanKeepOwner(const struct stat& old) {
  if (::geteuid() == 0) return true;
  if (old.st_uid != ::geteuid()) return false;
  if (old.st_gid == ::getegid()) return true;
  std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
  const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
  return std::find(groups.begin(), groups.begin() + std::max(count, 0), old.st_gid) !=
         groups.begin() + std::max(count, 0);
}

// `old` describes the file being replaced; a new file gets what any newly created
// file gets (0666 less the umask). `oldFile`, open on the replaced file, is locked
// for the rename, so that it never takes the place of a car an in-place save is
// still writing.
void ReplaceThroughTemp(const SaveSyscalls& sys, const std::string& target,
                        const std::optional<struct stat>& old, int oldFile, const Producer& produce,
                        const std::string& path) {
  NewContent content(sys, target);
  if (!content.Create(old ? 0600 : 0666, path)) {
    // The user could save this file before: refusing it now because the folder is
    // closed to new files would take that away.
    if (old && (errno == EACCES || errno == EPERM)) return WriteInPlace(sys, target, produce, path);
    ThrowFileError(errno, path);
  }
  try {
    // Before the first byte: a file system takes "no copy on write" on empty files only.
    if (oldFile >= 0) CopyFileFlags(oldFile, content.fd());
    WriteProduced(sys, content.fd(), produce, path);
    if (old) {
      CopyMetadata(sys, target, *old, content.fd(), path);
    } else if (content.named()) {
      if (sys.fchmod(content.fd(), NewFileMode()) != 0) ThrowFileError(errno, path);
    }
    Sync(sys, content.fd(), path);
    content.Link(old.has_value(), path);
    if (oldFile >= 0) LockOpenFile(oldFile, LOCK_EX, path, sys.flock);
    content.CloseAndReplace(path);
  } catch (const CarError& failure) {
    if (!content.Remove())
      throw WithFileNote(failure, FileNote::kTemporaryLeft, content.linkedName());
    throw;
  }
  try {
    SyncFolder(sys, FolderOf(target), path);
  } catch (const CarError& failure) {
    throw WithFileNote(failure, FileNote::kFolderNotSynced, path);
  }
}

// An existing regular file, `file` open on it: through a new file and a rename where
// that keeps who the file belongs to and the folder allows a rename, else in place.
void ReplaceExisting(const SaveSyscalls& sys, const std::string& target, const struct stat& old,
                     int file, const Producer& produce, const std::string& path) {
  if (!CanKeepOwner(old) || IsAppendOnlyFolder(FolderOf(target))) {
    return WriteInPlace(sys, target, produce, path);
  }
  ReplaceThroughTemp(sys, target, old, file, produce, path);
}

// Devices and pipes cannot be replaced by a rename and hold no content to protect:
// these are written directly. They are opened without O_TRUNC (which they ignore):
// a regular file put in their place after the stat is then not emptied but saved
// through the durable replace like any other. A pipe is opened without waiting: where
// no program reads from it, the save fails instead of waiting for one for ever.
void WriteToDevice(const SaveSyscalls& sys, const std::string& target, const Producer& produce,
                   const std::string& path) {
  const int raw = Retried(
      [&] { return sys.open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0); });
  if (raw < 0 && errno == ENXIO) ThrowFileError(errno, path, FileNote::kNoReader, path);
  if (raw < 0) ThrowFileError(errno, path);
  FdGuard fd(raw, sys.close);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) ThrowFileError(errno, path);
  if (S_ISREG(st.st_mode)) return ReplaceExisting(sys, target, st, fd.get(), produce, path);
  // Once a reader is there, writes wait for it to take the bytes, as to any pipe.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ThrowFileError(errno, path);
  }
  WriteProduced(sys, fd.get(), produce, path);
  CloseChecked(sys, fd, path);
}

// A rename would replace a file the user may not write to; opening it for writing
// (without truncating) keeps the refusal an in-place save would get.
void CheckWritable(const SaveSyscalls& sys, const std::string& target, const std::string& path) {
  const int raw = Retried(
      [&] { return sys.open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0); });
  if (raw < 0) ThrowFileError(errno, path);
  FdGuard fd(raw, sys.close);
}

constexpr int kLockOpen = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Where a link that points to no file would create one: its target, followed through
// further links, relative ones from the folder of the link that holds them.
std::string DanglingLinkTarget(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    std::vector<char> buffer(4096);
    const ssize_t size = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (size < 0) return path;  // not a link (any more): this is the name to create
    std::string next(buffer.data(), static_cast<size_t>(size));
    if (!next.starts_with('/')) next = FolderPrefix(path) + next;
    path = std::move(next);
  }
  ThrowFileError(ELOOP, path);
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
    const std::string target = isLink ? DanglingLinkTarget(path) : path;
    RemoveStaleTemporaries(FolderOf(target));
    return ReplaceThroughTemp(sys, target, std::nullopt, -1, produce, path);
  }
  if (S_ISDIR(st.st_mode)) ThrowFileError(EISDIR, path);
  if (!S_ISREG(st.st_mode)) return WriteToDevice(sys, path, produce, path);

  // Through a link, the file it points to is replaced and the link stays.
  std::string target = path;
  if (isLink) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) ThrowFileError(errno, path);
    target = resolved;
    std::free(resolved);
  }
  RemoveStaleTemporaries(FolderOf(target));
  CheckWritable(sys, target, path);
  // Held for the file flags and the lock before the rename; not part of the writing.
  int raw = Retried([&] { return ::open(target.c_str(), kLockOpen | O_RDONLY); });
  if (raw < 0) raw = Retried([&] { return ::open(target.c_str(), kLockOpen | O_WRONLY); });
  FdGuard oldFile(raw);
  ReplaceExisting(sys, target, st, oldFile.get(), produce, path);
}

}  // namespace qv
