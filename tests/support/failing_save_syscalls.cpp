// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_save_syscalls.h"

#include <cerrno>
#include <functional>
#include <map>
#include <utility>

namespace qvtest {
namespace {

using qv::PosixSaveSyscalls;

// A table of plain function pointers cannot carry a test's faults: they live here.
struct State {
  // Faults are checked in the order given, and the first one that matches a call fails it.
  std::vector<SaveFault> faults;
  // This runs parallel to `faults`, index by index; the constructor sizes it.
  std::vector<int> hits;  // calls failed, per fault
  std::vector<std::string> calls;
  // std::less<> lets Count look up a string_view without building a string.
  std::map<std::string, int, std::less<>> counts;  // calls, per name
  // Each successful open adds one and every close takes one away, even a close that fails.
  int openDescriptors = 0;
  std::vector<size_t> writeSizes;
};
// It is a single global because the table's lambdas capture nothing, so only one
// FailingSaveSyscalls may live at a time.
State gState;

// Logs the call and tells whether it fails; errno is then set.
bool Fails(const char* call) {
  // Each call is logged before deciding, so failed calls also appear in Calls and Count.
  gState.calls.emplace_back(call);
  const auto total = static_cast<int>(gState.calls.size());
  const int named = ++gState.counts[call];
  for (size_t i = 0; i < gState.faults.size(); ++i) {
    const SaveFault& fault = gState.faults[i];
    if (!fault.call.empty() && fault.call != call) continue;
    // A fault with an empty name counts all calls so far; a named one counts only calls of its
    // name. For example, {"write", 2, EIO, 2} fails the 2nd and 3rd writes and lets the 1st and
    // 4th through.
    const int counted = fault.call.empty() ? total : named;
    // Only calls numbered from nth up to nth + times - 1 are failed.
    if (counted < fault.nth || counted >= fault.nth + fault.times) continue;
    ++gState.hits[i];
    // The real call is skipped, and the caller sees -1 with this errno.
    errno = fault.error;
    return true;
  }
  return false;
}

// Each entry asks Fails first and returns -1 without touching the system if the call should fail;
// otherwise it forwards to PosixSaveSyscalls().
const qv::SaveSyscalls kFailing = {
    .open =
        [](const char* path, int flags, mode_t mode) {
          if (Fails("open")) return -1;
          const int fd = PosixSaveSyscalls().open(path, flags, mode);
          // Only opens that really produced a descriptor are counted.
          if (fd >= 0) ++gState.openDescriptors;
          return fd;
        },
    .write = [](int fd, const void* data, size_t size) -> ssize_t {
      if (Fails("write")) return -1;
      // The size requested is recorded, not the count the real write returns, and only for writes
      // that reach it.
      gState.writeSizes.push_back(size);
      return PosixSaveSyscalls().write(fd, data, size);
    },
    .fsync = [](int fd) { return Fails("fsync") ? -1 : PosixSaveSyscalls().fsync(fd); },
    .fchmod =
        [](int fd, mode_t mode) {
          return Fails("fchmod") ? -1 : PosixSaveSyscalls().fchmod(fd, mode);
        },
    .close =
        [](int fd) {
          // The count drops before Fails is asked, so a close that is made to fail still counts as
          // closed.
          --gState.openDescriptors;
          if (!Fails("close")) return PosixSaveSyscalls().close(fd);
          // The real close still frees the descriptor; its errno is discarded and the injected one
          // is restored.
          const int error = errno;
          PosixSaveSyscalls().close(fd);
          errno = error;
          return -1;
        },
    .rename =
        [](const char* from, const char* to) {
          return Fails("rename") ? -1 : PosixSaveSyscalls().rename(from, to);
        },
    .unlink =
        [](const char* path) { return Fails("unlink") ? -1 : PosixSaveSyscalls().unlink(path); },
    .linkat =
        [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
          return Fails("linkat")
                     ? -1
                     : PosixSaveSyscalls().linkat(fromFolder, from, toFolder, to, flags);
        },
    .fchown =
        [](int fd, uid_t owner, gid_t group) {
          return Fails("fchown") ? -1 : PosixSaveSyscalls().fchown(fd, owner, group);
        },
    .listxattr = [](const char* path, char* names, size_t size) -> ssize_t {
      return Fails("listxattr") ? -1 : PosixSaveSyscalls().listxattr(path, names, size);
    },
    .getxattr = [](const char* path, const char* name, void* value, size_t size) -> ssize_t {
      return Fails("getxattr") ? -1 : PosixSaveSyscalls().getxattr(path, name, value, size);
    },
    .fsetxattr =
        [](int fd, const char* name, const void* value, size_t size, int flags) {
          return Fails("fsetxattr") ? -1
                                    : PosixSaveSyscalls().fsetxattr(fd, name, value, size, flags);
        },
    .fremovexattr =
        [](int fd, const char* name) {
          return Fails("fremovexattr") ? -1 : PosixSaveSyscalls().fremovexattr(fd, name);
        },
    .flock =
        [](int fd, int operation) {
          return Fails("flock") ? -1 : PosixSaveSyscalls().flock(fd, operation);
        },
    .fallocate =
        [](int fd, off_t offset, off_t length) {
          return Fails("fallocate") ? -1 : PosixSaveSyscalls().fallocate(fd, offset, length);
        },
    .pread = [](int fd, void* data, size_t size, off_t offset) -> ssize_t {
      return Fails("pread") ? -1 : PosixSaveSyscalls().pread(fd, data, size, offset);
    },
    .pwrite = [](int fd, const void* data, size_t size, off_t offset) -> ssize_t {
      return Fails("pwrite") ? -1 : PosixSaveSyscalls().pwrite(fd, data, size, offset);
    },
    .ftruncate =
        [](int fd, off_t length) {
          return Fails("ftruncate") ? -1 : PosixSaveSyscalls().ftruncate(fd, length);
        },
};

}  // namespace

// SetSaveSyscalls hands back the table it replaces, which the destructor reinstalls.
InstalledSaveSyscalls::InstalledSaveSyscalls(const qv::SaveSyscalls& table)
    : previous_(qv::SetSaveSyscalls(table)) {}

InstalledSaveSyscalls::~InstalledSaveSyscalls() { qv::SetSaveSyscalls(previous_); }

FailingSaveSyscalls::FailingSaveSyscalls(std::vector<SaveFault> faults) : installed_(kFailing) {
  // installed_ is already built here, so the new table is in place before the previous test's log,
  // counts and faults are wiped.
  gState = {};
  gState.hits.assign(faults.size(), 0);
  gState.faults = std::move(faults);
}

FailingSaveSyscalls::~FailingSaveSyscalls() = default;

// This is a reference into the shared state, and its contents are replaced when the next
// FailingSaveSyscalls is constructed.
const std::vector<std::string>& FailingSaveSyscalls::Calls() const { return gState.calls; }

int FailingSaveSyscalls::Count(std::string_view call) const {
  const auto it = gState.counts.find(call);
  return it == gState.counts.end() ? 0 : it->second;
}

// at() throws for an index past the faults given.
bool FailingSaveSyscalls::Reached(size_t index) const { return gState.hits.at(index) > 0; }

int FailingSaveSyscalls::OpenDescriptors() const { return gState.openDescriptors; }

const std::vector<size_t>& FailingSaveSyscalls::WriteSizes() const { return gState.writeSizes; }

}  // namespace qvtest
