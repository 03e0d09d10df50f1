// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_stamp.h"

#include <array>
#include <exception>

#include "input_file.h"

namespace qv {
namespace {

// FNV-1a, 64 bits: enough to tell a changed file from an unchanged one; nothing here
// needs to withstand a file made to collide.
std::optional<std::uint64_t> HashFile(const std::string& path, std::uint64_t size) {
  if (size > kStampHashLimit) return std::nullopt;
  try {
    InputFile file(path);
    std::array<char, 64 * 1024> block;
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t total = 0;
    while (const size_t got = file.Read(block.data(), block.size())) {
      total += got;
      // Grown past the limit while it is read: no hash rather than a partial one.
      if (total > kStampHashLimit) return std::nullopt;
      for (size_t i = 0; i < got; ++i) {
        hash ^= static_cast<unsigned char>(block[i]);
        hash *= 1099511628211ull;
      }
    }
    return hash;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<FileStamp> TakeFileStamp(const std::string& path) {
  std::optional<FileFacts> facts = LookAtFile(path);
  if (!facts) return std::nullopt;
  if (facts->regular) facts->stamp.hash = HashFile(path, facts->stamp.size);
  return facts->stamp;
}

FileChange CompareFileStamp(const std::string& path, const FileStamp& then) {
  const std::optional<FileFacts> now = LookAtFile(path);
  if (!now) return FileChange::kGone;
  const FileStamp& facts = now->stamp;
  if (SameFile(facts, then) && facts.size == then.size && facts.modified == then.modified) {
    return FileChange::kSame;
  }
  if (now->regular && then.hash && facts.size == then.size &&
      HashFile(path, facts.size) == then.hash) {
    return FileChange::kSame;
  }
  return FileChange::kChanged;
}

}  // namespace qv
