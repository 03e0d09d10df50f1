// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include "fd_guard.h"
#include "file_flags.h"

namespace qv {
namespace {

// Immutable and append-only are left out: the file could not be written with them,
// and only a privileged user may set them.
constexpr int kKeptFlags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL | FS_NOCOW_FL | FS_COMPR_FL |
                           FS_NOCOMP_FL | FS_NOTAIL_FL;

}  // namespace

void CopyFileFlags(int from, int to) {
  int old = 0, now = 0;
  if (::ioctl(from, FS_IOC_GETFLAGS, &old) != 0 || ::ioctl(to, FS_IOC_GETFLAGS, &now) != 0) return;
  const int wanted = (now & ~kKeptFlags) | (old & kKeptFlags);
  if (wanted != now) ::ioctl(to, FS_IOC_SETFLAGS, &wanted);
}

bool IsAppendOnlyFolder(const std::string& folder) {
  const FdGuard fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int flags = 0;
  return fd.get() >= 0 && ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 &&
         (flags & FS_APPEND_FL) != 0;
}

}  // namespace qv
