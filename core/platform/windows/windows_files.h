// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the Windows side of the file layer shares: paths turned from the program's
// UTF-8 into the UTF-16 the wide Windows calls take, the failure of the last call as
// a CarError, and a handle that is closed on every way out of a scope.

#include <windows.h>

#include <string>
#include <utility>

namespace qv {

// The UTF-16 form of a UTF-8 path. A path that is no UTF-8 fails like the call it was
// meant for, with Windows' number for a text that cannot be translated (1113).
std::wstring WidePath(const std::string& path);
// The UTF-8 form of a name Windows gave in UTF-16.
std::string Utf8Name(const std::wstring& name);

// The CarError for the last failed Windows call (GetLastError) on `path`.
[[noreturn]] void ThrowLastFileError(const std::string& path);

// Takes the lock of file_lock.h on the open file `file`: shared for a load, exclusive for
// an in-place save. It is a lock on one byte far beyond any car's end, so it keeps
// this program's loads and saves apart without blocking a byte of the content for
// anyone. Waits up to kLockWait for another program, then throws CarError naming
// `path`; takes none where this process holds the file for an update.
void LockForCar(HANDLE file, bool exclusive, const std::string& path);

class HandleGuard {
 public:
  explicit HandleGuard(HANDLE handle) : handle_(handle) {}
  HandleGuard(const HandleGuard&) = delete;
  HandleGuard& operator=(const HandleGuard&) = delete;
  ~HandleGuard() {
    // Reached only on a path that is already failing: the first failure is the one
    // the user sees.
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }

  HANDLE get() const { return handle_; }
  // Hands the handle to a caller that closes it and checks the result.
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

}  // namespace qv
