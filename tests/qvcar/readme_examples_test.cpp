// SPDX-License-Identifier: GPL-3.0-or-later
// The README's qvcar examples, pasted into an empty folder one line at a time, with
// qvcar on the PATH: each exits with the status its comment gives ("exit status N"),
// or 0.

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

// The indented lines of the first example block after the qvcar heading.
std::vector<std::string> ReadmeExamples() {
  std::istringstream readme(ReadBytes(QV_README));
  std::vector<std::string> examples;
  bool inSection = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("## ")) inSection = line == "## Command line: qvcar";
    if (!inSection) continue;
    if (line.starts_with("    ")) {
      examples.push_back(line.substr(4));
    } else if (!examples.empty()) {
      break;
    }
  }
  return examples;
}

int DocumentedStatus(const std::string& example) {
  std::smatch match;
  const std::regex kStatus(R"(# exit status (\d))");
  return std::regex_search(example, match, kStatus) ? std::stoi(match[1]) : 0;
}

TEST(QvcarReadme, ExamplesRunInAnEmptyFolderWithTheirStatuses) {
  std::string pattern = (fs::temp_directory_path() / "qvcar_readme_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern, bin = root / "bin", work = root / "work";
  fs::create_directories(bin);
  fs::create_directories(work);
  WriteBytes(bin / "qvcar", QvcarScript());
  fs::permissions(bin / "qvcar", fs::perms::owner_all);

  const std::vector<std::string> examples = ReadmeExamples();
  ASSERT_GE(examples.size(), 6u) << "the README's qvcar examples were not found";
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    WriteBytes(root / "example.sh", example + "\n");
    const std::string command = "cd '" + work.string() + "' && PATH='" + bin.string() +
                                "':\"$PATH\" LC_ALL=C.UTF-8 sh '" + (root / "example.sh").string() +
                                "' </dev/null >'" + (root / "out").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), DocumentedStatus(example)) << ReadBytes(root / "out");
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace qvtest
