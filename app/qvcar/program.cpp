// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "command_line.h"
#include "commands.h"
#include "terminal_output.h"

namespace qv::cli {
namespace {

// Dispatches on what the parsed line asked for: a command's run, its usage text, or the version.
int Run(const CommandLine& line) {
  switch (line.asked) {
    case CommandLine::Asked::kRun:
      return line.command->run(line);
    case CommandLine::Asked::kHelp:
      Print(UsageText(line.command));
      return kExitOk;
    case CommandLine::Asked::kVersion:
      Print(kVersionText);
      return kExitOk;
  }
  // Reached only if `asked` holds a value outside its enumerators.
  return kExitUsage;
}

}  // namespace

int RunProgram(std::span<const char* const> args) {
  int status;
  // Parsing and the command both run inside the try, so a UsageError from either ends in the usage
  // status.
  try {
    status = Run(ParseCommandLine(args));
  } catch (const UsageError& e) {
    // The reason may quote an argument, which may hold any byte.
    PrintError("qvcar: " + Utf8ForTerminal(e.what()) +
               "\nTry 'qvcar --help' for more information.\n");
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    // Pushes out what was already printed before the memory message; its result is ignored because
    // the run has failed anyway.
    OutputFlushed();
    PrintError("qvcar: out of memory\n");
    return kExitFailed;
  }
  // Results may still sit in stdout's buffer until here: a full disk or closed pipe shows only at
  // this flush, and turns even a success status into a failure.
  if (!OutputFlushed()) {
    PrintError(std::string("qvcar: the results could not be written: ") + std::strerror(errno) +
               "\n");
    return kExitFailed;
  }
  return status;
}

}  // namespace qv::cli
