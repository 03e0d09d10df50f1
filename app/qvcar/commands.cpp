// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

namespace qv::cli {
namespace {

// Each row follows Command's field order: word, runner, fewest and most operands, the phrase for a
// wrong count, the Option bits accepted, then synopsis, description, option lines and exit status.
// set needs at least 2 operands because its KEY=VALUE assignments count as operands alongside the
// files. write and new take exactly one and diff exactly two. diff's option bits of 0 make every
// option, even --json, a "takes no option" error in ParseCommandLine.
constexpr Command kCommands[] = {
    {"check", RunCheck, 1, kAnyNumber, "at least one file or folder", kStrict | kJson,
     "qvcar check [--strict] [--json] FILE|FOLDER|-...",
     "Loads each car as the editor's Load Car with \"Other Car...\" does and prints one\n"
     "line for it on standard output: 'PATH: ok  top speed N' or 'PATH: MESSAGE'.\n"
     "A folder checks the *.car files in it (in any case), not hidden ones and not its\n"
     "subfolders; - reads a car from standard input.\n"
     "A file in which no line has a key of the car format or \"End\" is no car and\n"
     "fails. Warnings go to standard error, each naming its line: a car without an\n"
     "\"End\" line, a key that appears twice, a description count that runs past the\n"
     "end of the file, a line that looks like a mistyped key, text after \"End\".\n",
     "      --strict           count warnings as failures\n"
     "      --json             print one JSON object a line instead (see qvcar(1))\n",
     "Exit status: 0 every car is ok, 1 a car failed, 2 the command line was wrong.\n"},
    {"show", RunShow, 1, kAnyNumber, "at least one file or folder", kJson,
     "qvcar show [--json] FILE|FOLDER|-...",
     "Prints every field of the car as the editor's window shows it after loading, one\n"
     "per line as 'FIELD: TEXT' (control characters escaped), or as one JSON object\n"
     "(described in qvcar(1)). - reads the car from standard input. Several cars, or\n"
     "the *.car files of a folder, are shown only as JSON: one compact object a line.\n",
     "      --json             print JSON\n",
     "Exit status: 0 every car loaded, 1 one failed, 2 the command line was wrong.\n"},
    {"write", RunWrite, 1, 1, "one file", kOutput | kAuthor | kInPlace | kForce,
     "qvcar write FILE|- (-o OUT|- | --in-place) [--author NAME] [--force]",
     "Loads FILE (- reads standard input) and writes it as the editor's Save Car does,\n"
     "keeping the file's own author. A file that is no car, or of which the reader\n"
     "passed over lines (the warnings of check), is not written; nor is a car whose\n"
     "parameters fail as they are left replaced in place.\n",
     "  -o, --output OUT       the file to write; - writes to standard output\n"
     "      --in-place         write over FILE itself (then -o may be left out)\n"
     "      --author NAME      the author in the written file (default: the file's own,\n"
     "                         or Unknown)\n"
     "      --force            write what the editor would save all the same\n",
     "Exit status: 0 loaded and written, 1 a failure or a car not written, 2 the\n"
     "command line was wrong.\n"},
    {"set", RunSet, 2, kAnyNumber, "KEY=VALUE and at least one file",
     kOutput | kAuthor | kInPlace | kForce,
     "qvcar set KEY=VALUE... (--in-place | -o OUT|-) [--author NAME] [--force] FILE...",
     "Types each VALUE into the field of KEY in every car, leaves the fields as the\n"
     "editor does (decimal points become commas, the sliders follow) and writes the car\n"
     "as Save Car does, keeping the file's own author. The keys are the car format's:\n"
     "name, author, antislide (0 to 7: 1 when nothing..., 2 when accelerating, 4 when\n"
     "braking, added up), the eleven parameters, mask (FILE X Y W H), image (FILE X Y W\n"
     "H SCALE), tire (four values: the first line's two, then the second's) and\n"
     "enginesample; several values are separated by single blanks. A car whose path\n"
     "holds '=' comes after --. Cars that are not written are told like those of write.\n",
     "  -o, --output OUT       the file to write, for one car; - for standard output\n"
     "      --in-place         write over each FILE itself\n"
     "      --author NAME      the author in the written file (as author=NAME)\n"
     "      --force            write what the editor would save all the same\n",
     "Exit status: 0 every car written, 1 a car failed or was not written (the others\n"
     "are still done), 2 the command line was wrong: nothing is written.\n"},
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

// The span views the static array, so it stays valid for the whole run; the same order drives the
// usage listing and CommandNamed's search.
std::span<const Command> Commands() { return kCommands; }

std::string UsageText(const Command* command) {
  // A null command means the whole program's usage, as HelpFor(nullptr) requests for a bare
  // --help, "help" alone or "help help".
  if (command != nullptr) {
    // One command's usage: the synopsis line, the description, a blank line, that command's option
    // lines and then the --help line, which no row's optionsHelp holds. A blank line then
    // separates the exit status. For diff, whose optionsHelp is empty, the --help line stands
    // alone there.
    return std::string("Usage: ") + command->synopsis + "\n" + command->about + "\n" +
           command->optionsHelp + "  -h, --help             print this help\n\n" +
           command->exitStatus;
  }
  std::string text = "Usage:\n";
  // Each row's synopsis is indented by two spaces, in table order, so a row added to kCommands
  // appears here with no other change.
  for (const Command& each : kCommands) text += std::string("  ") + each.synopsis + "\n";
  // The closing text is shared by all commands; it lists --help and --version after the command
  // synopses.
  text +=
      "  qvcar --help | --version\n"
      "\n"
      "Checks, shows, writes, sets and compares Quorvex .car files the way the car\n"
      "editor loads and saves them. Each file is loaded as Load Car with\n"
      "\"Other Car...\" does.\n"
      "A file named - is reached as ./-.\n"
      "\n"
      "'qvcar COMMAND --help' or 'qvcar help COMMAND' prints one command's usage.\n"
      "Exit status: 0 success, 1 a car failed (or differs, for diff), 2 a wrong\n"
      "command line (or trouble, for diff).\n";
  return text;
}

// QV_VERSION must expand to a string literal, since adjacent literals are joined at compile time;
// the text ends in a line end like the usage texts.
const char kVersionText[] = "qvcar " QV_VERSION "\n";

}  // namespace qv::cli
