#include "car_json.h"
#include "commands.h"
#include "editor_state.h"
#include "error_box_text.h"
#include "output.h"
#include "shown_fields.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

std::string FieldLines(const EditorState& state) {
  std::string out;
  for (const ShownField& field : ShownFields(state)) {
    out += field.label;
    out += ": ";
    AppendCp1252AsUtf8(out, field.text);
    if (field.position) out += " (position " + std::to_string(*field.position) + ")";
    out += '\n';
  }
  return out;
}

}  // namespace

// A file the reader gave up on shows only its message; after a failed leave pass the
// fields show as the window holds them, and the message follows.
int RunShow(const CommandLine& line) {
  const std::string& path = line.operands[0];
  const LoadedCar loaded = LoadOtherCar(path);
  if (loaded.readFailed) {
    Print(line.json ? ErrorJson(ErrorBoxText(*loaded.failure))
                    : FailureLine(path, *loaded.failure));
    return kExitFailed;
  }
  if (line.json) {
    std::optional<std::string> errorText;
    if (loaded.failure) errorText = ErrorBoxText(*loaded.failure);
    Print(CarJson(loaded.state, errorText));
  } else {
    Print(FieldLines(loaded.state));
    if (loaded.failure) Print(FailureLine(path, *loaded.failure));
  }
  return loaded.failure ? kExitFailed : kExitOk;
}

}  // namespace qv::cli
