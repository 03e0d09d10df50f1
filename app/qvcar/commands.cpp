#include "commands.h"

namespace qv::cli {
namespace {

constexpr Command kCommands[] = {
    {"check", RunCheck, 1, kAnyNumber, "at least one file or folder", kStrict,
     "qvcar check [--strict] FILE|FOLDER|-...",
     "Loads each car as the editor's Load Car with \"Other Car...\" does and prints one\n"
     "line for it on standard output: 'PATH: ok  top speed N' or 'PATH: MESSAGE'.\n"
     "A folder checks the *.car files in it, not hidden ones and not its subfolders;\n"
     "- reads a car from standard input.\n"
     "A file in which no line has a key of the car format or \"End\" is no car and\n"
     "fails. Warnings go to standard error: a car without an \"End\" line, a key that\n"
     "appears twice, a description count that runs past the end of the file.\n",
     "      --strict           count warnings as failures\n",
     "Exit status: 0 every car is ok, 1 a car failed, 2 the command line was wrong.\n"},
    {"show", RunShow, 1, 1, "one file", kJson, "qvcar show [--json] FILE|-",
     "Prints every field of the car as the editor's window shows it after loading, one\n"
     "per line as 'FIELD: TEXT' (control characters escaped), or as one JSON object\n"
     "(described in qvcar(1)). - reads the car from standard input.\n",
     "      --json             print JSON\n",
     "Exit status: 0 the car loaded, 1 it failed, 2 the command line was wrong.\n"},
    {"write", RunWrite, 1, 1, "one file", kOutput | kAuthor | kInPlace,
     "qvcar write FILE|- (-o OUT|- | --in-place) [--author NAME]",
     "Loads FILE (- reads standard input) and writes it as the editor's Save Car does.\n",
     "  -o, --output OUT       the file to write; - writes to standard output\n"
     "      --in-place         write over FILE itself (then -o may be left out)\n"
     "      --author NAME      the author in the written file (default Unknown)\n",
     "Exit status: 0 loaded and written, 1 a failure, 2 the command line was wrong.\n"},
    {"new", RunNew, 1, 1, "one base car", kOutput | kAuthor,
     "qvcar new BASECAR -o OUT|- [--author NAME]",
     "Writes base car Tarvik, Melbor, Glannet or Oxtrel (in any case) as the editor's\n"
     "Save Car does after Load Car with that car.\n",
     "  -o, --output OUT       the file to write; - writes to standard output\n"
     "      --author NAME      the author in the written file (default Unknown)\n",
     "Exit status: 0 written, 1 a failure, 2 the command line was wrong.\n"},
    {"diff", RunDiff, 2, 2, "two files", 0, "qvcar diff A B",
     "Prints the fields that differ between the two cars as loaded, one per line as\n"
     "'FIELD: \"TEXT IN A\" -> \"TEXT IN B\"'. Either file may be - for standard input.\n",
     "",
     "Exit status: 0 the cars are alike, 1 they differ, 2 trouble: a file that cannot\n"
     "be read or does not load, or a wrong command line.\n"},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

std::string UsageText(const Command* command) {
  if (command != nullptr) {
    return std::string("Usage: ") + command->synopsis + "\n" + command->about + "\n" +
           command->optionsHelp + "  -h, --help             print this help\n\n" +
           command->exitStatus;
  }
  std::string text = "Usage:\n";
  for (const Command& each : kCommands) text += std::string("  ") + each.synopsis + "\n";
  text +=
      "  qvcar --help | --version\n"
      "\n"
      "Checks, shows, writes and compares Quorvex .car files the way the car editor\n"
      "loads and saves them. Each file is loaded as Load Car with \"Other Car...\" does.\n"
      "A file named - is reached as ./-.\n"
      "\n"
      "'qvcar COMMAND --help' or 'qvcar help COMMAND' prints one command's usage.\n"
      "Exit status: 0 success, 1 a car failed (or differs, for diff), 2 a wrong\n"
      "command line (or trouble, for diff).\n";
  return text;
}

const char kVersionText[] = "qvcar " QV_VERSION "\n";

}  // namespace qv::cli
