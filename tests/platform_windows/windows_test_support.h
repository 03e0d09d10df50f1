// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the Windows tests share: a folder of their own, the bytes of a file, and the
// failure of an action.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "failure_of.h"
#include "file_bytes.h"
#include "regional_time.h"
#include "temp_folder.h"

namespace qvtest {

namespace fs = std::filesystem;

inline const qv::LocalDateTime kWhen{2004, 8, 18, 14, 5, 9};
inline const qv::RegionalSettings kGerman{"dd.MM.yyyy", ":", true, false, "", "", false};

inline std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder, removed afterwards.
class WindowsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempFolder("qv_windows_"); }
  void TearDown() override { fs::remove_all(dir_); }
  // The path in the program's form: UTF-8.
  std::string In(const std::string& name) const {
    const std::u8string path =
        (dir_ / fs::path(std::u8string(name.begin(), name.end()))).u8string();
    return std::string(path.begin(), path.end());
  }

  fs::path dir_;
};

}  // namespace qvtest
