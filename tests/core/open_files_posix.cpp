// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <iterator>

#include "open_files.h"

namespace qvtest {

int OpenFileCount() {
  namespace fs = std::filesystem;
  // Each entry of /proc/self/fd stands for one descriptor this process has open.
  return static_cast<int>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

}  // namespace qvtest
