// SPDX-License-Identifier: GPL-3.0-or-later
#include "held_files.h"

#include <mutex>
#include <set>

namespace qv {
namespace {

std::mutex gMutex;
// A multiset, so a file held by two locks stays held until both have let it go.
std::multiset<FileIdentity> gHeld;

}  // namespace

bool HeldForUpdate(const FileIdentity& file) {
  const std::lock_guard<std::mutex> lock(gMutex);
  return gHeld.count(file) > 0;
}

void MarkHeldForUpdate(const FileIdentity& file, bool held) {
  const std::lock_guard<std::mutex> lock(gMutex);
  if (held) {
    gHeld.insert(file);
  } else if (const auto it = gHeld.find(file); it != gHeld.end()) {
    gHeld.erase(it);
  }
}

}  // namespace qv
