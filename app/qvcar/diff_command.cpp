// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_operands.h"
#include "command_line.h"
#include "commands.h"
#include "loaded_car.h"
#include "platform.h"
#include "shown_fields.h"
#include "terminal_output.h"

namespace qv::cli {
namespace {

// One side of a difference: a field's text in quotes, a count or flag as it stands, or
// "(none)" for a description line the car does not have. Only texts are quoted, so no
// text can be taken for a count, a flag or a missing line.
struct Side {
  std::optional<std::string_view> text;  // none: the car has no such line
  bool quoted = true;
};

Side SideOf(const ShownField& field) { return {field.text(), field.isField}; }

void PrintSide(const Side& side) {
  if (!side.text) {
    Print("(none)");
  } else {
    PrintCarText(*side.text, side.quoted ? Quoting::kQuoted : Quoting::kBare);
  }
}

void PrintDifference(const std::string& label, const Side& a, const Side& b) {
  Print(label + ": ");
  PrintSide(a);
  Print(" -> ");
  PrintSide(b);
  Print("\n");
}

// Prints the fields whose texts differ; returns whether any did. Both lists have the
// same labels in the same order.
bool PrintDifferences(const std::vector<ShownField>& a, const std::vector<ShownField>& b) {
  bool differ = false;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i].text() == b[i].text()) continue;
    PrintDifference(a[i].label, SideOf(a[i]), SideOf(b[i]));
    differ = true;
  }
  return differ;
}

// The description lines side by side, one at a time: a car of millions of lines is
// compared without a list of them.
template <typename Lines>
bool PrintLineDifferences(const Lines& a, const Lines& b) {
  bool differ = false;
  auto inA = a.begin(), inB = b.begin();
  for (size_t number = 1; inA != a.end() || inB != b.end(); ++number) {
    Side sideA, sideB;
    if (inA != a.end()) sideA.text = std::string_view(*inA++);
    if (inB != b.end()) sideB.text = std::string_view(*inB++);
    if (sideA.text == sideB.text) continue;
    PrintDifference(DescriptionLineLabel(number), sideA, sideB);
    differ = true;
  }
  return differ;
}

bool PrintDifferences(const EditorState& a, const EditorState& b) {
  const ShownFieldList fieldsA = ShownFields(a), fieldsB = ShownFields(b);
  bool differ = PrintDifferences(fieldsA.beforeLines, fieldsB.beforeLines);
  differ = PrintLineDifferences(a.car.Description, b.car.Description) || differ;
  return PrintDifferences(fieldsA.afterLines, fieldsB.afterLines) || differ;
}

}  // namespace

// As diff(1): 0 alike, 1 different, 2 trouble. Both cars as the window holds them
// after loading; a failed leave pass is trouble, but its car is compared as it stands.
int RunDiff(const CommandLine& line) {
  const LoadedOperand a = LoadOperand({line.operands[0], std::nullopt}, Told::kEveryFailure);
  const LoadedOperand b = LoadOperand({line.operands[1], std::nullopt}, Told::kEveryFailure);
  if (!a.read() || !b.read()) return kExitTrouble;
  const bool differ = PrintDifferences(a.loaded.state, b.loaded.state);
  if (a.loaded.failure || b.loaded.failure) return kExitTrouble;
  return differ ? kExitFailed : kExitOk;
}

}  // namespace qv::cli
