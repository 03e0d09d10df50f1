// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <string_view>

namespace qv {
namespace {

// The options QApplication takes, and whether each is followed by a value; Qt
// accepts them with one dash or two.
struct QtOption {
  std::string_view name;
  bool takesValue;
};
// Matched by exact name once the dashes are gone; takesValue makes a bare "-style" take the next
// argv entry as its value.
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"style", true},
    {"stylesheet", true},      {"session", true},
    {"display", true},         {"geometry", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},
};

const QtOption* FindQtOption(std::string_view arg) {
  // Only arguments of two or more characters starting with '-' get here, and "--" is handled
  // earlier, so there is always a dash to strip: "--style" and "-style" both become "style".
  arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
  // "-style=fusion" carries its value.
  const std::string_view name = arg.substr(0, arg.find('='));
  for (const QtOption& option : kQtOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

EditorCommand Usage(std::string error) {
  EditorCommand command;
  command.action = EditorCommand::Action::kUsageError;
  command.error = std::move(error);
  return command;
}

}  // namespace

EditorCommand ParseEditorCommand(int argc, const char* const* argv) {
  EditorCommand command;
  // After "--", every later argument is taken as the file, even "--help" or "-x".
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      command.action = EditorCommand::Action::kHelp;
      return command;
    } else if (options && arg == "--version") {
      command.action = EditorCommand::Action::kVersion;
      return command;
    } else if (options && arg.size() > 1 && arg.front() == '-') {
      const QtOption* qt = FindQtOption(arg);
      if (!qt) return Usage("unknown option " + std::string(arg));
      // "-style fusion" skips "fusion" by advancing i, while "-style=fusion" skips nothing; a
      // valueless option at the end of argv is a usage error.
      if (qt->takesValue && arg.find('=') == std::string_view::npos) {
        if (++i == argc) return Usage("option " + std::string(arg) + " needs a value");
      }
    } else if (command.file) {
      return Usage("only one car file can be opened");
    } else {
      command.file = std::string(arg);
    }
  }
  // With no arguments this is kRun with no file.
  return command;
}

std::string EditorUsage(const std::string& program) {
  return "Usage: " + program + " [FILE.car]\n       " + program + " --help | --version\n";
}

}  // namespace qv
