// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "retried_call.h"
#include "unnamed_file.h"

namespace qv {

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

int CreateUnnamedFile(const std::string& folder, const char* stem) {
  const int fd =
      Retried([&] { return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600); });
  // Only the three errors that mean the folder cannot hold unnamed files lead to the fallback;
  // success, or any other failure, returns at once with errno as open left it.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string name = folder + "/" + stem + "-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  // The name is removed at once, but the open descriptor keeps the file alive until it closes.
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

}  // namespace qv
