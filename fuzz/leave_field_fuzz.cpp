// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary texts in the eleven parameter fields, then one field left. LeaveField may
// only normalise the decimal texts it names, set its own trackbar within 0 and the
// maximum to the step nearest the value, and refresh the top speed where it applies;
// it fails only with one of the conversion or floating-point messages, naming a text
// that really fails. A trackbar moved and its field left again gives the same position.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "car_error.h"
#include "car_format.h"
#include "editor_state.h"
#include "fuzz_support.h"
#include "number_rules.h"

namespace qv {
namespace {

constexpr int32_t kUnset = -1;
const char kUntouchedTopSpeed[] = "untouched";

bool RefusesDecimal(const std::string& text) {
  try {
    ParseDecimal(text);
  } catch (const CarError&) {
    return true;
  }
  return false;
}

bool RefusesInteger(const std::string& text) {
  try {
    ParseInteger(text);
  } catch (const CarError&) {
    return true;
  }
  return false;
}

// The texts LeaveField may bring to the window's comma when `left` is left.
bool MayNormalise(Parameter left, Parameter other) {
  const TrackbarScale& scale = FieldOf(left).scale;
  if (scale.topSpeed) return other == Parameter::kViscosity || other == Parameter::kEnginefriction;
  return scale.kind == ParameterKind::kDecimal && other == left;
}

void CheckTexts(const CarDefinition& before, const CarDefinition& after, Parameter left) {
  for (Parameter other : kAllParameters) {
    const std::string& was = before.*FieldOf(other).member;
    const std::string& is = after.*FieldOf(other).member;
    if (is == was) continue;
    if (!MayNormalise(left, other) || is != ToWindowDecimal(was)) {
      Broken(std::string("leaving ") + FieldOf(left).name + " rewrote " + FieldOf(other).name,
             Visible(was + " -> " + is));
    }
  }
}

void CheckPosition(const CarDefinition& after, const TrackbarPositions& positions, Parameter p) {
  const TextField& field = FieldOf(p);
  const TrackbarScale& scale = field.scale;
  for (int i = 0; i < kParameterCount; ++i) {
    if (i != static_cast<int>(p) && positions[i] != kUnset) {
      Broken(std::string("leaving ") + field.name + " moved another trackbar");
    }
  }
  const int32_t position = positions[static_cast<int>(p)];
  if (position == kUnset) return;
  if (position < 0 || position > scale.maximum) Broken("position outside the trackbar");
  const std::string& text = after.*field.member;
  if (scale.kind == ParameterKind::kInteger) {
    const int64_t steps = ParseInteger(text) / scale.factor;
    const int64_t want = steps < 0 ? 0 : steps > scale.maximum ? scale.maximum : steps;
    if (position != want) Broken("integer position is not value / factor", Visible(text));
    return;
  }
  // The nearest step: within half a step of the value, or at an end beyond it.
  const Extended q = ParseDecimal(text) / scale.step;
  const Extended half = Extended::FromInteger(1) / Extended::FromInteger(2);
  const bool fits =
      (position == 0 && q <= half) ||
      (position == scale.maximum && q >= Extended::FromInteger(scale.maximum) - half) ||
      (q - Extended::FromInteger(position)).Abs() <= half;
  if (!fits) Broken("decimal position is not the nearest step", Visible(text));
}

void CheckFailure(const std::string& message, const CarDefinition& after, Parameter p) {
  const TextField& field = FieldOf(p);
  const ParameterKind kind = field.scale.kind;
  std::string text;
  if (message == "Ungültige Gleitkommaoperation") {
    if (kind != ParameterKind::kDecimal) Broken("float operation failure for an integer field");
    return;
  }
  if (message == "Gleitkommaüberlauf") return;  // a huge quotient or top speed
  if (QuotedText(message, "ist kein gültiger Integerwert", text)) {
    if (!RefusesInteger(text)) Broken("integer message for an integer", Visible(text));
    // A decimal field names its step count, which is a whole number beyond 32 bits.
    if (kind == ParameterKind::kDecimal &&
        (RefusesDecimal(text) ||
         ParseDecimal(text).Abs() < Extended::FromInteger(int64_t{1} << 31))) {
      Broken("integer message with a text that is no large step count", Visible(text));
    }
    if (kind == ParameterKind::kInteger && text != after.*field.member) {
      Broken("integer message names another text", Visible(text));
    }
    return;
  }
  if (QuotedText(message, "ist kein gültiger Gleitkommawert", text)) {
    if (!RefusesDecimal(text)) Broken("decimal message for a number", Visible(text));
    const bool named = text == after.*field.member || text == after.viscosity ||
                       text == after.enginefriction || text == after.acceleration;
    if (!named) Broken("decimal message names no field's text", Visible(text));
    return;
  }
  Broken("LeaveField failed with a message of no known form", Visible(message));
}

void CheckTopSpeed(const CarDefinition& after, const std::string& topSpeed, bool completed,
                   Parameter p) {
  if (!completed || !FieldOf(p).scale.topSpeed) {
    if (topSpeed != kUntouchedTopSpeed) Broken("top speed changed without a complete refresh");
    return;
  }
  if (topSpeed != "undefined" && RefusesDecimal(topSpeed)) {
    Broken("top speed is no number", Visible(topSpeed));
  }
  if (topSpeed != TopSpeedText(after)) Broken("top speed is not that of the texts now shown");
}

void LeaveWithTexts(FuzzedDataProvider& input, Parameter p) {
  EditorState state;
  for (Parameter each : kAllParameters) {
    state.car.*FieldOf(each).member = input.ConsumeRandomLengthString(40);
  }
  const CarDefinition before = state.car;
  state.positions.fill(kUnset);
  state.topSpeed = kUntouchedTopSpeed;
  bool completed = true;
  try {
    LeaveField(state, p);
  } catch (const CarError& e) {
    completed = false;
    CheckFailure(e.message(), state.car, p);
  }
  CheckTexts(before, state.car, p);
  CheckPosition(state.car, state.positions, p);
  CheckTopSpeed(state.car, state.topSpeed, completed, p);
}

// The design texts keep the top speed computable, so the leave runs to its end.
void MoveThenLeave(Parameter p, int32_t position) {
  EditorState state;
  MoveTrackbar(state, p, position);
  const std::string written = state.car.*FieldOf(p).member;
  state.positions.fill(kUnset);
  LeaveField(state, p);
  if (state.positions[static_cast<int>(p)] != position) {
    Broken(std::string("moving ") + FieldOf(p).name + " to " + std::to_string(position) +
               " and leaving gives another position",
           written);
  }
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  FuzzedDataProvider input(data, size);
  const auto p = static_cast<Parameter>(input.ConsumeIntegralInRange(0, kParameterCount - 1));
  MoveThenLeave(p, input.ConsumeIntegralInRange(0, FieldOf(p).scale.maximum));
  LeaveWithTexts(input, p);
  return 0;
}
