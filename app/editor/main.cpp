// SPDX-License-Identifier: GPL-3.0-or-later
// The Quorvex car editor: one window, run until Exit or until it is closed,
// opening the car file given on the command line once it is up.
#include <QFile>
#include <cstdio>
#include <filesystem>

#include "command_line.h"
#include "run_editor.h"

int main(int argc, char* argv[]) {
  const std::string program = std::filesystem::path(argv[0]).filename().string();
  // Before QApplication: --help, --version and usage errors need no display.
  const qv::EditorCommand command = qv::ParseEditorCommand(argc, argv);
  switch (command.action) {
    case qv::EditorCommand::Action::kHelp:
      std::printf(
          "%s\nOpens a window to make and edit cars for the racing game Quorvex,\n"
          "starting from the base car Glannet, and then FILE.car when given.\n"
          "Cars are saved in the folder Cars below the working directory.\n",
          qv::EditorUsage(program).c_str());
      return 0;
    case qv::EditorCommand::Action::kVersion:
      std::printf("quorvex-car-editor %s\n", QV_VERSION);
      return 0;
    case qv::EditorCommand::Action::kUsageError:
      std::fprintf(stderr, "%s: %s\n%s", program.c_str(), command.error.c_str(),
                   qv::EditorUsage(program).c_str());
      return 2;
    case qv::EditorCommand::Action::kRun:
      break;
  }
  std::optional<QString> file;
  if (command.file) file = QFile::decodeName(command.file->c_str());
  return qv::RunEditor(argc, argv, file);
}
