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
#include "fuzz_support.h"
#include "number_rules.h"
#include "parameters.h"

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

// The texts LeaveField may bring to the window's comma when `p` is left.
bool MayNormalise(const ParameterInfo& left, const ParameterInfo& other) {
  if (left.topSpeed)
    return other.id == Parameter::viscosity || other.id == Parameter::enginefriction;
  return left.kind == ParameterKind::Decimal && other.id == left.id;
}

void CheckTexts(const CarDefinition& before, const CarDefinition& after,
                const ParameterInfo& left) {
  for (const ParameterInfo& other : kParameters) {
    const std::string& was = before.*other.field;
    const std::string& is = after.*other.field;
    if (is == was) continue;
    if (!MayNormalise(left, other) || is != ToWindowDecimal(was)) {
      Broken(std::string("leaving ") + left.name + " rewrote " + other.name,
             Visible(was + " -> " + is));
    }
  }
}

void CheckPosition(const CarDefinition& after, const TrackbarPositions& positions,
                   const ParameterInfo& info) {
  for (int i = 0; i < kParameterCount; ++i) {
    if (i != static_cast<int>(info.id) && positions[i] != kUnset) {
      Broken(std::string("leaving ") + info.name + " moved another trackbar");
    }
  }
  const int32_t position = positions[static_cast<int>(info.id)];
  if (position == kUnset) return;
  if (position < 0 || position > info.maximum) Broken("position outside the trackbar");
  const std::string& text = after.*info.field;
  if (info.kind == ParameterKind::Integer) {
    const int64_t steps = ParseInteger(text) / info.factor;
    const int64_t want = steps < 0 ? 0 : steps > info.maximum ? info.maximum : steps;
    if (position != want) Broken("integer position is not value / factor", Visible(text));
    return;
  }
  // The nearest step: within half a step of the value, or at an end beyond it.
  const Extended q = ParseDecimal(text) / info.step;
  const Extended half = Extended::FromInteger(1) / Extended::FromInteger(2);
  const bool fits = (position == 0 && q <= half) ||
                    (position == info.maximum && q >= Extended::FromInteger(info.maximum) - half) ||
                    (q - Extended::FromInteger(position)).Abs() <= half;
  if (!fits) Broken("decimal position is not the nearest step", Visible(text));
}

void CheckFailure(const std::string& message, const CarDefinition& after,
                  const ParameterInfo& info) {
  std::string text;
  if (message == "Ungültige Gleitkommaoperation") {
    if (info.kind != ParameterKind::Decimal) Broken("float operation failure for an integer field");
    return;
  }
  if (message == "Gleitkommaüberlauf") return;  // a huge quotient or top speed
  if (QuotedText(message, "ist kein gültiger Integerwert", text)) {
    if (!RefusesInteger(text)) Broken("integer message for an integer", Visible(text));
    // A decimal field names its step count, which is a whole number beyond 32 bits.
    if (info.kind == ParameterKind::Decimal &&
        (RefusesDecimal(text) ||
         ParseDecimal(text).Abs() < Extended::FromInteger(int64_t{1} << 31))) {
      Broken("integer message with a text that is no large step count", Visible(text));
    }
    if (info.kind == ParameterKind::Integer && text != after.*info.field) {
      Broken("integer message names another text", Visible(text));
    }
    return;
  }
  if (QuotedText(message, "ist kein gültiger Gleitkommawert", text)) {
    if (!RefusesDecimal(text)) Broken("decimal message for a number", Visible(text));
    const bool named = text == after.*info.field || text == after.viscosity ||
                       text == after.enginefriction || text == after.acceleration;
    if (!named) Broken("decimal message names no field's text", Visible(text));
    return;
  }
  Broken("LeaveField failed with a message of no known form", Visible(message));
}

void CheckTopSpeed(const CarDefinition& after, const std::string& topSpeed, bool completed,
                   const ParameterInfo& info) {
  if (!completed || !info.topSpeed) {
    if (topSpeed != kUntouchedTopSpeed) Broken("top speed changed without a complete refresh");
    return;
  }
  if (topSpeed != "undefined" && RefusesDecimal(topSpeed)) {
    Broken("top speed is no number", Visible(topSpeed));
  }
  if (topSpeed != TopSpeedText(after)) Broken("top speed is not that of the texts now shown");
}

void LeaveWithTexts(FuzzedDataProvider& input, const ParameterInfo& info) {
  CarDefinition car;
  for (const ParameterInfo& p : kParameters) car.*p.field = input.ConsumeRandomLengthString(40);
  const CarDefinition before = car;
  TrackbarPositions positions;
  positions.fill(kUnset);
  std::string topSpeed = kUntouchedTopSpeed;
  bool completed = true;
  try {
    LeaveField(car, positions, topSpeed, info.id);
  } catch (const CarError& e) {
    completed = false;
    CheckFailure(e.message(), car, info);
  }
  CheckTexts(before, car, info);
  CheckPosition(car, positions, info);
  CheckTopSpeed(car, topSpeed, completed, info);
}

// The design texts keep the top speed computable, so the leave runs to its end.
void MoveThenLeave(const ParameterInfo& info, int32_t position) {
  CarDefinition car;
  TrackbarPositions positions{};
  std::string topSpeed;
  MoveTrackbar(car, positions, topSpeed, info.id, position);
  const std::string written = car.*info.field;
  positions.fill(kUnset);
  LeaveField(car, positions, topSpeed, info.id);
  if (positions[static_cast<int>(info.id)] != position) {
    Broken(std::string("moving ") + info.name + " to " + std::to_string(position) +
               " and leaving gives another position",
           written);
  }
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  FuzzedDataProvider input(data, size);
  const ParameterInfo& info = kParameters[input.ConsumeIntegralInRange(0, kParameterCount - 1)];
  MoveThenLeave(info, input.ConsumeIntegralInRange(0, info.maximum));
  LeaveWithTexts(input, info);
  return 0;
}
