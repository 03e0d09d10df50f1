// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_json.h"
#include "car_operands.h"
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

// Shows one car; returns whether it loaded without a failure.
bool ShowCar(const CarOperand& operand, bool json, JsonLayout layout) {
  const std::string& name = operand.path;
  const LoadedOperand car = LoadOperand(operand, Told::kEveryFailure);
  if (car.openFailure) {
    if (json) PrintErrorJson(name, {*car.openFailure, {}}, layout);
    return false;
  }
  const LoadedCar& loaded = car.loaded;
  if (json) {
    if (loaded.readFailed) {
      PrintErrorJson(name, {*loaded.failure, car.place}, layout);
    } else if (loaded.failure) {
      PrintCarJson(name, loaded.state, ShownFailure{*loaded.failure, car.place}, layout);
    } else {
      PrintCarJson(name, loaded.state, std::nullopt, layout);
    }
  } else if (!loaded.readFailed) {
    PrintFields(loaded.state);
  }
  return !loaded.failure;
}

}  // namespace

// The failure goes to standard error. A file the reader gave up on shows nothing
// more (as JSON its name and the message); after a failed leave pass the fields show
// as the window holds them, and as JSON the message comes with them. Several cars, or
// a folder's, are shown only as JSON, one object a line.
int RunShow(const CommandLine& line) {
  const bool many = line.operands.size() > 1 || IsFolderOperand(line.operands[0]);
  if (many && !line.json)
    throw UsageError("show prints several cars, or a folder's, only with --json");
  const JsonLayout layout = many ? JsonLayout::kLine : JsonLayout::kPretty;
  bool allOk = true;
  for (const CarOperand& operand : CarsNamedBy(line.operands)) {
    allOk = ShowCar(operand, line.json, layout) && allOk;
  }
  return allOk ? kExitOk : kExitFailed;
}

}  // namespace qv::cli
