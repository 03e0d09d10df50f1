// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The save's system calls with chosen ones failing: a test says which call fails with
// which errno, and every other call is the real one. The calls are logged in order and
// the descriptors opened and not yet closed are counted, so a test also sees how far
// the save went and what it left open. The table is the POSIX side's own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "save_syscalls.h"

namespace qvtest {

// The `nth` call named `call` ("open", "write", "fsync", ...; "" counts every call,
// whatever its name) fails with `error`, and so do the `times - 1` such calls after it.
struct SaveFault {
  std::string call;
  int nth = 1;
  int error = 0;
  int times = 1;
};

// Installs `table` while it lives and puts the previous one back when it ends.
class InstalledSaveSyscalls {
 public:
  explicit InstalledSaveSyscalls(const qv::SaveSyscalls& table);
  ~InstalledSaveSyscalls();
  InstalledSaveSyscalls(const InstalledSaveSyscalls&) = delete;
  InstalledSaveSyscalls& operator=(const InstalledSaveSyscalls&) = delete;

 private:
  qv::SaveSyscalls previous_;
};

// While it lives, the save's system calls are logged and fail as `faults` say. A
// failing close still frees its descriptor, as it does on Linux. One at a time.
class FailingSaveSyscalls {
 public:
  explicit FailingSaveSyscalls(std::vector<SaveFault> faults = {});
  ~FailingSaveSyscalls();
  FailingSaveSyscalls(const FailingSaveSyscalls&) = delete;
  FailingSaveSyscalls& operator=(const FailingSaveSyscalls&) = delete;

  // The names of the calls made so far, in order.
  const std::vector<std::string>& Calls() const;
  int Count(std::string_view call) const;
  // Whether the fault at `index` in `faults` has failed a call.
  bool Reached(size_t index = 0) const;
  // Descriptors opened through the table and not closed yet.
  int OpenDescriptors() const;
  // The sizes of the writes that went through, in order.
  const std::vector<size_t>& WriteSizes() const;

 private:
  InstalledSaveSyscalls installed_;
};

}  // namespace qvtest
