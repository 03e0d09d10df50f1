// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qv::bench {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end
// of its scope. Benchmarks put their inputs and outputs here, never in the source tree.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace qv::bench
