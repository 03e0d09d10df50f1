#include "car_json.h"
#include "command_line.h"
#include "commands.h"
#include "loaded_car.h"
#include "platform.h"
#include "shown_fields.h"
#include "terminal_output.h"

namespace qv::cli {
namespace {

void PrintField(const std::string& label, std::string_view text,
                std::optional<int> position = std::nullopt) {
  Print(label + ": ");
  PrintCarText(text);
  Print(position ? " (position " + std::to_string(*position) + ")\n" : "\n");
}

void PrintFields(const EditorState& state) {
  const ShownFieldList fields = ShownFields(state);
  for (const ShownField& field : fields.beforeLines) PrintField(field.label, field.text());
  size_t number = 0;
  for (const auto& line : state.car.Description) PrintField(DescriptionLineLabel(++number), line);
  for (const ShownField& field : fields.afterLines) {
    PrintField(field.label, field.text(), field.position);
  }
}

}  // namespace

// The failure goes to standard error. A file the reader gave up on shows nothing
// more (as JSON its name and the message); after a failed leave pass the fields show
// as the window holds them, and as JSON the message comes with them.
int RunShow(const CommandLine& line) {
  const std::string& operand = line.operands[0];
  std::optional<CarInput> input;
  try {
    input.emplace(operand);
  } catch (const CarError& e) {
    PrintFailureLine(PrintError, operand, e);
    if (line.json) PrintErrorJson(operand, e);
    return kExitFailed;
  }
  const LoadedCar loaded = LoadOtherCar(input->path());
  if (loaded.failure) PrintFailureLine(PrintError, operand, *loaded.failure);
  if (line.json) {
    if (loaded.readFailed) {
      PrintErrorJson(operand, *loaded.failure);
    } else {
      PrintCarJson(operand, loaded.state, loaded.failure);
    }
  } else if (!loaded.readFailed) {
    PrintFields(loaded.state);
  }
  return loaded.failure ? kExitFailed : kExitOk;
}

}  // namespace qv::cli
