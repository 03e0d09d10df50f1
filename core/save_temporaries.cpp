// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_temporaries.h"

#include <random>

namespace qv {
namespace {

// IsTemporaryName tests the random part against this same string. So the names that TemporaryName
// makes and the names that IsTemporaryName accepts use one alphabet of 62 letters and digits.
constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kStart = ".qvcar-", kEnd = ".tmp", kAsideEnd = ".old";
constexpr size_t kRandomChars = 8;

std::string RandomName(const std::string& prefix, std::string_view end) {
  // The generator is static: it is seeded once per process from random_device, and every later
  // name continues its sequence.
  static std::mt19937 random{std::random_device{}()};
  // sizeof(kChars) counts the terminating NUL, so the last letter sits at sizeof - 2: indexes
  // 0..61 of 62 characters.
  std::uniform_int_distribution<int> pick(0, sizeof(kChars) - 2);
  std::string name = prefix + std::string(kStart);
  for (size_t i = 0; i < kRandomChars; ++i) name += kChars[pick(random)];
  return name + std::string(end);
}

}  // namespace

std::string TemporaryName(const std::string& prefix) { return RandomName(prefix, kEnd); }

std::string AsideName(const std::string& prefix) { return RandomName(prefix, kAsideEnd); }

bool IsTemporaryName(const std::string& name) {
  // The name must be a bare file name, with no folder, of exactly 7 + 8 + 4 = 19 characters. An
  // AsideName result ends in ".old" and fails here, so it is never taken for a leftover.
  if (name.size() != kStart.size() + kRandomChars + kEnd.size() || !name.starts_with(kStart) ||
      !name.ends_with(kEnd)) {
    return false;
  }
  const std::string_view random = std::string_view(name).substr(kStart.size(), kRandomChars);
  // The argument converts to the C string, so its NUL never counts as allowed. The call finds npos
  // only when all eight characters are letters or digits.
  return random.find_first_not_of(kChars) == std::string_view::npos;
}

}  // namespace qv
