// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"
#include "commands.h"
#include "rewrite.h"

namespace qv::cli {

// Load Car with "Other Car...", then Save Car. A failed read leaves nothing to save.
// A failed leave pass still saves the fields as it left them, as the window would,
// into another file; the car itself is not replaced by it unless forced.
int RunWrite(const CommandLine& line) {
  const std::string& operand = line.operands[0];
  const std::string out = OutputFor(line, operand);
  Rewrite how;
  how.author = line.author;
  how.force = line.force;
  how.inPlace = line.inPlace;
  how.writeFailedPass = !line.inPlace;
  return RewriteCar(operand, out, how) ? kExitOk : kExitFailed;
}

}  // namespace qv::cli
