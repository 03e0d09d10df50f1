// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a .car file. The reader either fills the definition or fails with the
// integer message for a count or antislide text that really is no integer; either way
// no field holds a line end, and the definition it leaves is written and read back
// exactly as the round-trip rule predicts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "car_error.h"
#include "car_file.h"
#include "car_format.h"
#include "fuzz_support.h"
#include "number_rules.h"
#include "round_trip_rule.h"

namespace qv {
namespace {

bool EndsLine(std::string_view input, size_t at) {
  return at == input.size() || input[at] == '\r' || input[at] == '\n' || input[at] == '\x1a';
}

// The failing text must be a whole line's rest after the count or antislide key, at
// the start of a line, and ParseInteger must refuse it with the same message.
void CheckFailure(const std::string& message, std::string_view input) {
  std::string text;
  if (!QuotedText(message, "ist kein gültiger Integerwert", text)) {
    Broken("reader failed with a message of no known form", Visible(message));
  }
  try {
    ParseInteger(text);
    Broken("reader refused a text that ParseInteger accepts", Visible(text));
  } catch (const CarError& e) {
    if (e.message() != message) Broken("message differs from ParseInteger's", Visible(message));
  }
  for (std::string_view key : {kDescriptionKey, kAntislideKey}) {
    const std::string line = std::string(key) + text;
    for (size_t at = input.find(line); at != std::string_view::npos;
         at = input.find(line, at + 1)) {
      const bool lineStart = at == 0 || input[at - 1] == '\r' || input[at - 1] == '\n';
      if (lineStart && EndsLine(input, at + line.size())) return;
    }
  }
  Broken("the refused text is no count or antislide line of the input", Visible(text));
}

void CheckNoLineEnds(const CarDefinition& car) {
  auto check = [](std::string_view text, const char* field) {
    if (text.find_first_of(std::string_view("\r\n\x1a", 3)) != std::string_view::npos) {
      Broken(std::string("a line end in ") + field, Visible(text));
    }
  };
  for (int i = 0; i < kTextFieldCount; ++i) {
    check(car.*kTextFields[i].member, kTextFields[i].name);
  }
  for (const std::string_view line : car.Description) check(line, "Description");
}

void CheckRoundTripOf(const CarDefinition& car, MemoryFile& file) {
  const std::string written = CarFileText(car, "18.08.2004 14:05:09");
  CarDefinition read = UnreadableCar();
  try {
    ReadCarFile(read, file.Hold(written));
  } catch (const CarError& e) {
    Broken("a written file fails to read", Visible(e.message()));
  }
  const std::string differences = CarDifferences(read, car);
  const RoundTripVerdict verdict = CheckRoundTrip(car);
  if (verdict.obstacle == Obstacle::kNone && !differences.empty()) {
    Broken("a car within the round-trip limits came back changed", Visible(differences));
  }
  // The reader's definition starts from the design values, whose Author holds no line end.
  if (verdict.obstacle != Obstacle::kNone && differences.empty()) {
    Broken("a car beyond the round-trip limits came back unchanged", verdict.where);
  }
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  static MemoryFile file;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CarDefinition car;  // the design values; Author holds no line end
  try {
    ReadCarFile(car, file.Hold(input));
  } catch (const CarError& e) {
    CheckFailure(e.message(), input);
  }
  CheckNoLineEnds(car);
  CheckRoundTripOf(car, file);
  return 0;
}
