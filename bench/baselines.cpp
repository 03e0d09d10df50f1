// SPDX-License-Identifier: GPL-3.0-or-later
#include "baselines.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace qv::bench {
namespace {

constexpr size_t kBlockSize = 64 * 1024;  // the reader's block

// The message is the step, the path and strerror(errno), so it must follow the failing call at
// once; for mmap the byte count takes the path's place.
[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(errno));
}

// Cuts the file at every line feed and hands each line to `take`, which may move it.
template <typename Take>
void ForEachLine(const std::string& path, Take take) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("open", path);
  const auto block = std::make_unique_for_overwrite<char[]>(kBlockSize);
  std::string line;
  for (;;) {
    const ssize_t got = ::read(fd, block.get(), kBlockSize);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("read", path);
    if (got == 0) break;
    const char* p = block.get();
    const char* const end = p + got;
    while (p < end) {
      // Only the line feed is cut: in a file with CR LF line ends, every line handed on still ends
      // in its CR.
      const auto* stop = static_cast<const char*>(std::memchr(p, '\n', end - p));
      if (stop == nullptr) {
        // No line feed is left in this block, so the rest stays in `line` for the next read: "ab"
        // at the end of one block and "c\n" at the start of the next give one line "abc".
        line.append(p, end);
        break;
      }
      line.append(p, stop);
      take(line);
      line.clear();
      p = stop + 1;
    }
  }
  ::close(fd);
  // A last line without a line feed is still taken, a file ending in a line feed adds no empty
  // line after it, and an empty file takes nothing.
  if (!line.empty()) take(line);
}

}  // namespace

size_t SplitLines(const std::string& path) {
  size_t lines = 0;
  ForEachLine(path, [&](std::string& line) {
    benchmark::DoNotOptimize(line.data());
    ++lines;
  });
  return lines;
}

std::vector<std::string> KeepLines(const std::string& path) {
  std::vector<std::string> lines;
  ForEachLine(path, [&](std::string& line) { lines.emplace_back(line); });
  return lines;
}

void TouchFreshMemory(size_t bytes) {
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) Fail("mmap", std::to_string(bytes));
  const long page = ::sysconf(_SC_PAGESIZE);
  auto* bytesOf = static_cast<volatile char*>(memory);
  // One store per page makes the kernel fault each page in once; the volatile pointer keeps the
  // stores.
  for (size_t at = 0; at < bytes; at += page) bytesOf[at] = 1;
  ::munmap(memory, bytes);
}

void PlainReplace(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".plain-tmp";
  // O_EXCL makes the open fail if a temporary of that name is already there, rather than writing
  // into it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) Fail("open", temp);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure, so the loop cannot spin without progress.
    if (written <= 0) Fail("write", temp);
    done += static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0) Fail("fsync", temp);
  if (::close(fd) != 0) Fail("close", temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) Fail("rename", path);
}

}  // namespace qv::bench
