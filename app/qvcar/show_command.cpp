#include "car_json.h"
#include "commands.h"
#include "editor_state.h"
#include "error_box_text.h"
#include "failure_text.h"
#include "output.h"
#include "shown_fields.h"

namespace qv::cli {
namespace {

void PrintFields(const EditorState& state) {
  for (const ShownField& field : ShownFields(state)) {
    Print(field.label + ": ");
    PrintCp1252(field.text());
    Print(field.position ? " (position " + std::to_string(*field.position) + ")\n" : "\n");
  }
}

}  // namespace

// A file the reader gave up on shows only its message; after a failed leave pass the
// fields show as the window holds them, and the message follows.
int RunShow(const CommandLine& line) {
  const std::string& path = line.operands[0];
  const LoadedCar loaded = LoadOtherCar(path);
  if (loaded.readFailed) {
    if (line.json) {
      PrintErrorJson(ErrorBoxTextUtf8(*loaded.failure));
    } else {
      Print(FailureLine(path, *loaded.failure));
    }
    return kExitFailed;
  }
  if (line.json) {
    std::optional<std::string> errorText;
    if (loaded.failure) errorText = ErrorBoxTextUtf8(*loaded.failure);
    PrintCarJson(loaded.state, errorText);
  } else {
    PrintFields(loaded.state);
    if (loaded.failure) Print(FailureLine(path, *loaded.failure));
  }
  return loaded.failure ? kExitFailed : kExitOk;
}

}  // namespace qv::cli
