// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv::cli {

struct CommandLine;

// Exit statuses: every car loaded (and written) without a failure, a car failed or
// (diff) differs, the command line was refused or (diff) a car could not be compared.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitTrouble = 2;

// The options a command may take, as bits.
enum Option : unsigned {
  kOutput = 1,
  kAuthor = 2,
  kJson = 4,
  kInPlace = 8,
  kStrict = 16,
  kForce = 32,
};

// A number of operands without a limit.
constexpr int kAnyNumber = -1;

// One of qvcar's commands: its word, what runs it, what it takes and what --help says.
struct Command {
  std::string_view word;
  // Returns the exit status; usage errors are thrown as UsageError.
  int (*run)(const CommandLine& line);
  int leastOperands;
  int mostOperands;            // kAnyNumber: no limit
  const char* operandsWanted;  // for the message when their number is wrong
  unsigned options;            // the Option bits it takes
  const char* synopsis;        // also a line of the whole program's usage
  const char* about;
  const char* optionsHelp;  // every option but --help
  const char* exitStatus;
};

// Every command, in the order the usage lists them.
std::span<const Command> Commands();

// What --help prints: the whole program's usage (for no command), or one command's with
// its options.
std::string UsageText(const Command* command);
// What --version prints: the program's name and the project's version.
extern const char kVersionText[];

int RunCheck(const CommandLine& line);
int RunShow(const CommandLine& line);
int RunWrite(const CommandLine& line);
int RunSet(const CommandLine& line);
int RunNew(const CommandLine& line);
int RunDiff(const CommandLine& line);

}  // namespace qv::cli
