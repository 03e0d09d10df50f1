#include "commands.h"
#include "editor_state.h"
#include "error_box_text.h"
#include "output.h"
#include "shown_fields.h"

namespace qv::cli {
namespace {

void PrintDifference(const std::string& label, std::string_view a, std::string_view b) {
  Print(label + ": ");
  PrintCp1252(a);
  Print(" | ");
  PrintCp1252(b);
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
        PrintDifference(a[i].label, a[i].text(), b[j].text());
        differ = true;
      }
      ++i, ++j;
    } else if (i < a.size() && IsDescriptionLine(a[i])) {
      PrintDifference(a[i].label, a[i].text(), "");
      differ = true, ++i;
    } else {
      PrintDifference(b[j].label, "", b[j].text());
      differ = true, ++j;
    }
  }
  return differ;
}

}  // namespace

// Both cars as the window holds them after loading; a failed leave pass is reported
// and its car compared as it stands, a failed read leaves nothing to compare.
int RunDiff(const CommandLine& line) {
  const LoadedCar a = LoadOtherCar(line.operands[0]);
  const LoadedCar b = LoadOtherCar(line.operands[1]);
  if (a.failure) Print(FailureLine(line.operands[0], *a.failure));
  if (b.failure) Print(FailureLine(line.operands[1], *b.failure));
  if (a.readFailed || b.readFailed) return kExitFailed;
  const bool differ = PrintDifferences(ShownFields(a.state), ShownFields(b.state));
  return differ || a.failure || b.failure ? kExitFailed : kExitOk;
}

}  // namespace qv::cli
