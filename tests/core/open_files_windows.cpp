// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "open_files.h"

namespace qvtest {

int OpenFileCount() {
  // GetProcessHandleCount counts every kind of handle the process holds, not only files.
  DWORD count = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &count);
  return static_cast<int>(count);
}

}  // namespace qvtest
