#include "car_input.h"
#include "commands.h"
#include "editor_state.h"
#include "error_box_text.h"
#include "output.h"
#include "shown_fields.h"

namespace qv::cli {
namespace {

// A side of a difference: a field's text in quotes, a count or flag as it stands, or
// "(none)" for a description line the car does not have. Nothing else prints bare, so
// the three cannot be taken for each other.
void PrintSide(const ShownField* field) {
  if (field == nullptr) {
    Print("(none)");
  } else {
    PrintCarText(field->text(), field->isField ? Quoting::kQuoted : Quoting::kBare);
  }
}

void PrintDifference(const std::string& label, const ShownField* a, const ShownField* b) {
  Print(label + ": ");
  PrintSide(a);
  Print(" -> ");
  PrintSide(b);
  Print("\n");
}

bool IsDescriptionLine(const ShownField& field) { return field.label.starts_with("description "); }

// Prints the fields whose texts differ; returns whether any did. The two lists have
// the same labels in the same order, except that one may have more description lines.
bool PrintDifferences(const std::vector<ShownField>& a, const std::vector<ShownField>& b) {
  bool differ = false;
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i].label == b[j].label) {
      if (a[i].text() != b[j].text()) {
        PrintDifference(a[i].label, &a[i], &b[j]);
        differ = true;
      }
      ++i, ++j;
    } else if (i < a.size() && IsDescriptionLine(a[i])) {
      PrintDifference(a[i].label, &a[i], nullptr);
      differ = true, ++i;
    } else {
      PrintDifference(b[j].label, nullptr, &b[j]);
      differ = true, ++j;
    }
  }
  return differ;
}

// The car as loaded, with its failure reported on standard error; nothing when it
// could not be read at all.
std::optional<LoadedCar> Load(const std::string& operand) {
  try {
    const CarInput input(operand);
    LoadedCar loaded = LoadOtherCar(input.path());
    if (loaded.failure) PrintError(FailureLine(operand, *loaded.failure));
    if (loaded.readFailed) return std::nullopt;
    return loaded;
  } catch (const CarError& e) {
    PrintError(FailureLine(operand, e));
    return std::nullopt;
  }
}

}  // namespace

// As diff(1): 0 alike, 1 different, 2 trouble. Both cars as the window holds them
// after loading; a failed leave pass is trouble, but its car is compared as it stands.
int RunDiff(const CommandLine& line) {
  const std::optional<LoadedCar> a = Load(line.operands[0]);
  const std::optional<LoadedCar> b = Load(line.operands[1]);
  if (!a || !b) return kExitTrouble;
  const bool differ = PrintDifferences(ShownFields(a->state), ShownFields(b->state));
  if (a->failure || b->failure) return kExitTrouble;
  return differ ? kExitFailed : kExitOk;
}

}  // namespace qv::cli
