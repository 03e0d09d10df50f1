// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <algorithm>
#include <thread>

#include "file_errors.h"
#include "file_lock.h"
#include "windows_files.h"

namespace qv {
namespace {

// The lock covers one byte at offset 0x40000000 × 2^32 = 2^62, far past any data a car holds, so
// it never overlaps the contents.
constexpr DWORD kLockByteHigh = 0x40000000;  // at 2^62: no car gets there

FileIdentity IdentityOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file, &info)) return {};
  return {info.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

void LockForCar(HANDLE file, bool exclusive, const std::string& path) {
  // A file this process already holds through CarUpdateLock is not locked again, so a second
  // handle does not wait against our own lock.
  if (HeldForUpdate(IdentityOf(file))) return;
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  std::chrono::milliseconds pause{5};
  for (;;) {
    OVERLAPPED at{};
    at.OffsetHigh = kLockByteHigh;
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (::LockFileEx(file, flags, 0, 1, 0, &at)) return;
    const DWORD error = ::GetLastError();
    // A lock violation or pending I/O means another holder has the byte, so the lock is tried
    // again; other errors throw.
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      // A file system without byte-range locks: nothing to wait for.
      if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) return;
      ThrowFileError(static_cast<int>(error), path);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ThrowFileError(ERROR_LOCK_VIOLATION, path, FileNote::kLockedElsewhere, path);
    }
    std::this_thread::sleep_for(pause);
    // Pauses double from 5 ms up to 100: 5, 10, 20, 40, 80, 100, 100 … until kLockWait has passed.
    pause = std::min(pause * 2, std::chrono::milliseconds{100});
  }
}

CarUpdateLock::CarUpdateLock(const std::string& path)
    : handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
  HandleGuard file(::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A missing file or a non-disk handle leaves handle_ invalid, so no lock is taken and the
  // destructor does nothing.
  if (file.get() == INVALID_HANDLE_VALUE || ::GetFileType(file.get()) != FILE_TYPE_DISK) return;
  LockForCar(file.get(), true, path);
  file_ = IdentityOf(file.get());
  MarkHeldForUpdate(file_, true);
  handle_ = reinterpret_cast<std::intptr_t>(file.release());
}

CarUpdateLock::~CarUpdateLock() {
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  if (file == INVALID_HANDLE_VALUE) return;
  // The mark is cleared first; closing the handle then drops the byte lock.
  MarkHeldForUpdate(file_, false);
  ::CloseHandle(file);
}

}  // namespace qv
