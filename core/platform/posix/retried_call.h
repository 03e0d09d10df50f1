// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>

namespace qv {

// Makes a system call again for as long as a signal interrupts it.
template <typename Call>
auto Retried(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace qv
