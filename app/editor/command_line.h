// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace qv {

// What the editor's command line asks for: `quorvex-car-editor [FILE.car]`,
// `--help` or `--version`. Qt's own options (-style, -platform, ...) are left
// for QApplication, which takes them out of argv itself.
struct EditorCommand {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  std::optional<std::string> file;  // the car to open once the window is up
  std::string error;                // what was wrong, for a usage error
};

EditorCommand ParseEditorCommand(int argc, const char* const* argv);

// The usage line, for --help and for a usage error.
std::string EditorUsage(const std::string& program);

}  // namespace qv
