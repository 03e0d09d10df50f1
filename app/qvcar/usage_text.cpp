/*
 * Holds the fixed texts that --help and --version print, built as character arrays at compile
 * time, with nothing computed at run time.
 */
#include "usage_text.h"

namespace qv::cli {

// Descriptions begin after 29 characters; an entry too long for that column puts its description
// on the next line, indented by 29 spaces, as write and new do.
const char kUsageText[] =
    "Usage: qvcar COMMAND [OPTIONS] ...\n"
    "Checks, shows, writes and compares Quorvex .car files the way the car editor\n"
    "loads and saves them. Each file is loaded as Load Car with \"Other Car...\" does.\n"
    "\n"
    "Commands:\n"
    "  check FILE|FOLDER...       one line per car: 'PATH: ok  top speed N' or\n"
    "                             'PATH: MESSAGE'; a folder checks its *.car files\n"
    "  show FILE [--json]         every field as the editor shows it after loading\n"
    "  write FILE -o OUT [--in-place] [--author NAME]\n"
    "                             load FILE and save it to OUT as Save Car does;\n"
    "                             --in-place allows OUT to be FILE (or leave out -o)\n"
    "  new BASECAR -o OUT [--author NAME]\n"
    "                             save base car Tarvik, Melbor, Glannet or Oxtrel\n"
    "  diff A B                   the fields that differ, one per line: FIELD: A | B\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT           the file to write\n"
    "      --author NAME          the author in the written file (default Unknown)\n"
    "      --json                 show one JSON object named after the file's keys\n"
    "      --in-place             let write replace the file it reads\n"
    "  -h, --help                 print this help\n"
    "      --version              print the version\n"
    "\n"
    "Exit status: 0 all cars loaded (and written) without failure and, for diff, do\n"
    "not differ; 1 a car failed or differs; 2 the command line was wrong.\n";

// QV_VERSION must expand to a string literal, which the compiler joins with the name and the line
// end into one array.
const char kVersionText[] = "qvcar " QV_VERSION "\n";

}  // namespace qv::cli
