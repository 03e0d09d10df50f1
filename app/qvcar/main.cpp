// qvcar: the car editor's loading, checking and saving of .car files, without a window.

#include <cerrno>
#include <clocale>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "output.h"
#include "terminal_text.h"
#include "usage_text.h"

namespace qv::cli {
namespace {

struct Runner {
  Command command;
  int (*run)(const CommandLine&);
};
constexpr Runner kRunners[] = {
    {Command::kCheck, RunCheck}, {Command::kShow, RunShow}, {Command::kWrite, RunWrite},
    {Command::kNew, RunNew},     {Command::kDiff, RunDiff},
};

int Run(const CommandLine& line) {
  if (line.command == Command::kHelp) {
    Print(UsageText(line.helpFor));
    return kExitOk;
  }
  if (line.command == Command::kVersion) {
    Print(kVersionText);
    return kExitOk;
  }
  for (const Runner& runner : kRunners) {
    if (runner.command == line.command) return runner.run(line);
  }
  return kExitUsage;
}

}  // namespace
}  // namespace qv::cli

int main(int argc, char** argv) {
  using namespace qv::cli;
  // Only the date line of a written car follows the user's region, as in the editor;
  // numbers, messages and everything else stay as they are everywhere.
  std::setlocale(LC_TIME, "");
  int status;
  try {
    status = Run(ParseCommandLine(std::span<const char* const>(argv + 1, argc - 1)));
  } catch (const UsageError& e) {
    // The reason may quote an argument, which may hold any byte.
    PrintError("qvcar: " + Utf8ForTerminal(e.what()) +
               "\nTry 'qvcar --help' for more information.\n");
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    OutputFlushed();
    PrintError("qvcar: out of memory\n");
    return kExitFailed;
  }
  if (!OutputFlushed()) {
    PrintError(std::string("qvcar: the results could not be written: ") + std::strerror(errno) +
               "\n");
    return kExitFailed;
  }
  return status;
}
