#include <filesystem>

#include "car_error.h"
#include "command_line.h"
#include "commands.h"
#include "loaded_car.h"
#include "platform.h"
#include "save_car.h"
#include "terminal_output.h"
#include "utf8_path.h"

namespace qv::cli {
namespace {

// Also through a link or a second name of the same file.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(Utf8Path(a), Utf8Path(b), error);
}

}  // namespace

// Load Car with "Other Car...", then Save Car. A failed read leaves nothing to save;
// a failed leave pass still saves the fields as it left them, as the window would.
int RunWrite(const CommandLine& line) {
  const std::string& operand = line.operands[0];
  if (!line.output && !line.inPlace) throw UsageError("write needs -o OUT or --in-place");
  if (line.inPlace && operand == kStandardStream && !line.output) {
    throw UsageError("standard input cannot be replaced in place; give -o OUT");
  }
  const std::string out = line.output.value_or(operand);
  if (!line.inPlace && operand != kStandardStream && out != kStandardStream &&
      SameFile(operand, out)) {
    throw UsageError("'" + out + "' is the car being read; give --in-place to replace it");
  }
  std::optional<LoadedCar> loaded;
  try {
    const CarInput input(operand);
    loaded = LoadOtherCar(input.path(), line.inPlace);
  } catch (const CarError& e) {
    PrintFailureLine(PrintError, operand, e);
    return kExitFailed;
  }
  if (loaded->failure) PrintFailureLine(PrintError, operand, *loaded->failure);
  if (loaded->readFailed) return kExitFailed;
  if (line.author) loaded->state.car.Author = *line.author;
  try {
    SaveCar(loaded->state.car, out);
  } catch (const CarError& e) {
    PrintFailureLine(PrintError, out, e);
    return kExitFailed;
  }
  return loaded->failure ? kExitFailed : kExitOk;
}

}  // namespace qv::cli
