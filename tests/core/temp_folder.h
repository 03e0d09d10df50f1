// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh, empty folder below the system's temporary folder, on every platform.

#include <filesystem>
#include <random>
#include <string>

namespace qvtest {

inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  static std::mt19937_64 random{std::random_device{}()};
  for (;;) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    // False when the name is taken: then another one is tried.
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

}  // namespace qvtest
