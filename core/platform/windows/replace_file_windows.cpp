// SPDX-License-Identifier: GPL-3.0-or-later
// The save on Windows: the new content goes into a temporary file beside the target,
// reaches the disk (FlushFileBuffers) and then takes the target's place. ReplaceFileW
// keeps what belongs to the old file (attributes, ACL, alternate streams); a new file
// is moved into place with MoveFileExW. Every failure leaves an existing file as it
// was and removes the temporary file.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "car_error.h"
#include "file_errors.h"
#include "produced_blocks.h"
#include "replace_file.h"
#include "save_temporaries.h"
#include "windows_files.h"

namespace qv {
namespace {

void WriteAll(HANDLE file, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD ask = static_cast<DWORD>(std::min(bytes.size(), kWriteBlockSize));
    if (!::WriteFile(file, bytes.data(), ask, &written, nullptr)) ThrowLastFileError(path);
    // A disk file never takes zero bytes of a non-empty write; retrying would spin.
    if (written == 0) ThrowFileError(ERROR_WRITE_FAULT, path);
    bytes.remove_prefix(written);
  }
}

void WriteProduced(HANDLE file, const Producer& produce, const std::string& path) {
  WriteInBlocks(produce, [&](std::string_view block) { WriteAll(file, block, path); });
}

void CloseChecked(HandleGuard& file, const std::string& path) {
  if (!::CloseHandle(file.release())) ThrowLastFileError(path);
}

// Removes the temporary file unless it has become the target.
class TempFile {
 public:
  explicit TempFile(std::wstring path) : path_(std::move(path)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (!committed_) ::DeleteFileW(path_.c_str());
  }
  const std::wstring& path() const { return path_; }
  void Commit() { committed_ = true; }

 private:
  std::wstring path_;
  bool committed_ = false;
};

// The folder part of `path` with its separator: "C:\Cars\", "Cars/", "D:" or nothing.
std::string FolderPrefix(const std::string& path) {
  const auto end = path.find_last_of("/\\:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// INVALID_HANDLE_VALUE with the last error set when the folder takes no new file. The
// file is hidden (a leading dot hides nothing here) and opened without sharing, which
// keeps a later save from taking it for a leftover while this one runs.
HANDLE CreateTemp(const std::string& folder, std::wstring& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = WidePath(TemporaryName(folder));
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
  }
  ::SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Opens an existing file for writing, never truncating it, as an in-place save would:
// a read-only file gives 5, one that another program holds open without sharing
// gives 32.
HANDLE OpenForWriting(const std::wstring& target, DWORD access = GENERIC_WRITE) {
  return ::CreateFileW(target.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

void SetSize(HANDLE file, uint64_t size, const std::string& path) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(file)) {
    ThrowLastFileError(path);
  }
}

void Rewind(HANDLE file, const std::string& path) {
  LARGE_INTEGER start{};
  if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) ThrowLastFileError(path);
}

// The whole file, read from its start.
std::string ReadWhole(HANDLE file, const std::string& path) {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file, &size)) ThrowLastFileError(path);
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min(bytes.size() - done, kWriteBlockSize));
    if (!::ReadFile(file, bytes.data() + done, ask, &got, nullptr)) ThrowLastFileError(path);
    if (got == 0) break;  // the file shrank meanwhile: what is there is the old car
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

// Puts the old bytes back, in blocks, after cutting the file back to their length where
// the first attempt fails. False where the file cannot be made the old car again.
bool Restore(HANDLE file, const std::string& old, const std::string& path) {
  const auto putBack = [&] {
    try {
      Rewind(file, path);
      WriteAll(file, old, path);
      return true;
    } catch (const CarError&) {
      return false;
    }
  };
  try {
    if (!putBack()) {
      SetSize(file, old.size(), path);
      if (!putBack()) return false;
    }
    SetSize(file, old.size(), path);
  } catch (const CarError&) {
    return false;
  }
  return ::FlushFileBuffers(file) != 0;
}

// A file the user may write in a folder that takes no new file is written in place,
// as on POSIX: refusing it would take away a save the user could make before. The
// file is never truncated up front: its old bytes are read first, the room for the new
// ones is taken before a byte changes (a full disk fails here with the old car
// whole), and a failure after that puts the old bytes back. A file the user may write
// but not read keeps only the reservation's protection.
void WriteInPlace(const std::wstring& target, const Producer& produce, const std::string& path) {
  HANDLE raw = OpenForWriting(target, GENERIC_READ | GENERIC_WRITE);
  const bool readable = raw != INVALID_HANDLE_VALUE;
  if (!readable) raw = OpenForWriting(target);
  HandleGuard file(raw);
  if (file.get() == INVALID_HANDLE_VALUE) ThrowLastFileError(path);
  LockForCar(file.get(), true, path);
  std::string old;
  if (readable) old = ReadWhole(file.get(), path);
  LARGE_INTEGER oldSize;
  if (!::GetFileSizeEx(file.get(), &oldSize)) ThrowLastFileError(path);

  const size_t size = ProducedSize(produce);
  // Growing the file first takes the room, or fails with nothing of the car changed.
  if (size > static_cast<uint64_t>(oldSize.QuadPart)) SetSize(file.get(), size, path);
  try {
    Rewind(file.get(), path);
    WriteProduced(file.get(), produce, path);
    SetSize(file.get(), size, path);
    if (!::FlushFileBuffers(file.get())) ThrowLastFileError(path);
  } catch (const CarError& failure) {
    if (!readable || !Restore(file.get(), old, path)) {
      throw WithFileNote(failure, FileNote::kNotPutBack, path);
    }
    throw;
  } catch (...) {
    if (readable) Restore(file.get(), old, path);
    throw;
  }
  CloseChecked(file, path);
}

// Puts the written temporary file in the place of the existing `target`. The old file
// goes aside first, so that no failure can lose both: where the new one cannot take
// its place, the old one goes back, or failing that the new one is moved in after all;
// where neither can be, the message names the file that holds the old car.
void ReplaceExisting(const std::wstring& target, DWORD attributes, TempFile& temp,
                     const std::string& folder, const std::string& path) {
  const std::string asideName = AsideName(folder);
  const std::wstring aside = WidePath(asideName);
  if (::ReplaceFileW(target.c_str(), temp.path().c_str(), aside.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    temp.Commit();
    ::DeleteFileW(aside.c_str());
    // Windows hands the attributes over itself; wine's ReplaceFileW does not. Putting
    // them back is no failure of the save when it cannot be done.
    if (::GetFileAttributesW(target.c_str()) != attributes) {
      ::SetFileAttributesW(target.c_str(), attributes);
    }
    return;
  }
  const DWORD error = ::GetLastError();
  if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) ThrowFileError(static_cast<int>(error), path);
  if (::MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    ThrowFileError(static_cast<int>(error), path);
  }
  if (::MoveFileExW(temp.path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    temp.Commit();
    ::SetFileAttributesW(target.c_str(), attributes);
    ::DeleteFileW(aside.c_str());
    return;
  }
  ThrowFileError(static_cast<int>(error), path, FileNote::kOldCarAside, asideName);
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  ReplaceFileContents(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

void ReplaceFileContents(const std::string& path, const Producer& produce) {
  const std::wstring target = WidePath(path);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) ThrowLastFileError(path);
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ThrowFileError(ERROR_ACCESS_DENIED, path);
  if (exists) {
    // Refused here, before anything is written, the save fails as an in-place save
    // would and leaves nothing behind.
    HandleGuard check(OpenForWriting(target));
    if (check.get() == INVALID_HANDLE_VALUE) ThrowLastFileError(path);
  }

  const std::string folder = FolderPrefix(path);
  RemoveStaleTemporaries(folder);
  std::wstring name;
  const HANDLE raw = CreateTemp(folder, name);
  if (raw == INVALID_HANDLE_VALUE) {
    if (exists && ::GetLastError() == ERROR_ACCESS_DENIED) {
      return WriteInPlace(target, produce, path);
    }
    ThrowLastFileError(path);
  }
  // In this order the handle is closed before the file is removed: Windows removes no
  // file that is still open.
  TempFile temp(name);
  HandleGuard file(raw);
  WriteProduced(file.get(), produce, path);
  if (!::FlushFileBuffers(file.get())) ThrowLastFileError(path);
  if (!exists) {
    // A new car must not stay hidden: ReplaceFileW gives a replaced one its old
    // attributes, a move keeps the temporary's.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic)) {
      ThrowLastFileError(path);
    }
  }
  CloseChecked(file, path);

  if (exists) return ReplaceExisting(target, attributes, temp, folder, path);
  if (!::MoveFileExW(temp.path().c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowLastFileError(path);
  }
  temp.Commit();
}

}  // namespace qv
