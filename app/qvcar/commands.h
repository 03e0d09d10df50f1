#pragma once

#include "command_line.h"

namespace qv::cli {

// Exit statuses: every car loaded (and written) without a failure, a car failed or
// (diff) differs, the command line was refused or (diff) a car could not be compared.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitTrouble = 2;

// Each returns the exit status; usage errors are thrown as UsageError.
int RunCheck(const CommandLine& line);
int RunShow(const CommandLine& line);
int RunWrite(const CommandLine& line);
int RunNew(const CommandLine& line);
int RunDiff(const CommandLine& line);

}  // namespace qv::cli
