// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keys of a .car file and the fields that follow them, shared by the writer, the
// reader and the handlers of the driving parameters' trackbars. A key is matched byte
// for byte at the very start of a line, and the reader removes exactly key.size()
// characters after a match, so every blank here counts.

#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "car_definition.h"
#include "parameter_scale.h"

namespace qv {

inline constexpr std::string_view kLineEnd = "\r\n";

// Before the author's name on the writer's second line; the reader skips that line.
inline constexpr std::string_view kAuthorPrefix = "# Author: ";
inline constexpr std::string_view kCarKey = "Car";                       // 3
inline constexpr std::string_view kDescriptionKey = "  description ";    // 14
inline constexpr std::string_view kDescriptionIndent = "    ";           // before each text line
inline constexpr std::string_view kAntislideKey = "  antislide ";        // 12
inline constexpr std::string_view kMaskKey = "  mask ";                  // 7
inline constexpr std::string_view kImageKey = "  image ";                // 8
inline constexpr std::string_view kTireKey = "  tire ";                  // 7, both tire lines
inline constexpr std::string_view kEnginesampleKey = "  enginesample ";  // 15
inline constexpr std::string_view kEndKey = "End";                       // 3

// "grip", "Car": a key as a user names it, without the blanks around it.
constexpr std::string_view KeyName(std::string_view key) {
  while (key.starts_with(' ')) key.remove_prefix(1);
  while (key.ends_with(' ')) key.remove_suffix(1);
  return key;
}

// Where a field stands in the file.
enum class FieldLine {
  kName,    // the whole line after "Car"
  kAuthor,  // the "# Author: " comment at the top
  kOwn,     // the rest of a line of its own, after its key
  kMask,    // one of the blank-separated values after kMaskKey
  kImage,   // one of the blank-separated values after kImageKey
  kTire1,   // one of the two values of the first tire line
  kTire2,   // one of the two values of the second
};

// How a field's text goes into the file.
enum class FieldKind {
  kText,       // as typed
  kDecimal,    // every comma a point
  kParameter,  // a driving parameter: a decimal with its trackbar
};

// One text field of a car: the writer, the reader, the base cars, the leave and
// trackbar handlers, qvcar and the window all walk this table. Flags and Description
// are not in it.
struct TextField {
  const char* name;  // the member's name, also the window control's suffix
  std::string CarDefinition::*member;
  FieldLine line;
  std::string_view key;  // the key of its line; empty for name and author
  FieldKind kind;
  TrackbarScale scale{};  // kParameter only
};

// In the order the writer emits them, which is the window's order too. The reader's
// pass tests grip before elasticity, so it must not take its test order from here.
// The parameters' rows stand together, in Parameter's order. Weight keeps one scale
// both ways (50 per step), so the window's 1000 sits at 20 and touching the trackbar
// there writes 1000 again.
// clang-format off
inline constexpr TextField kTextFields[] = {
    {"Name",              &CarDefinition::Name,              FieldLine::kName,   "",                     FieldKind::kText},
    {"Author",            &CarDefinition::Author,            FieldLine::kAuthor, "",                     FieldKind::kText},
    {"acceleration",      &CarDefinition::acceleration,      FieldLine::kOwn,    "  acceleration ",      FieldKind::kParameter, ByFactor(10, 40, kFeedsTopSpeed)},            // 15
    {"enginefriction",    &CarDefinition::enginefriction,    FieldLine::kOwn,    "  enginefriction ",    FieldKind::kParameter, ByStep(kTwentiethStep, 20, kFeedsTopSpeed)},  // 17
    {"viscosity",         &CarDefinition::viscosity,         FieldLine::kOwn,    "  viscosity ",         FieldKind::kParameter, ByStep(kTwentiethStep, 20, kFeedsTopSpeed)},  // 12
    {"nonslidesector",    &CarDefinition::nonslidesector,    FieldLine::kOwn,    "  nonslidesector ",    FieldKind::kParameter, ByStep(kTwentiethStep, 20)},                  // 17
    {"slidebraking",      &CarDefinition::slidebraking,      FieldLine::kOwn,    "  slidebraking ",      FieldKind::kParameter, ByFactor(5, 20)},                             // 15
    {"slidedeceleration", &CarDefinition::slidedeceleration, FieldLine::kOwn,    "  slidedeceleration ", FieldKind::kParameter, ByFactor(5, 40)},                             // 20
    {"braking",           &CarDefinition::braking,           FieldLine::kOwn,    "  braking ",           FieldKind::kParameter, ByFactor(5, 40)},                             // 10
    {"steering",          &CarDefinition::steering,          FieldLine::kOwn,    "  steering ",          FieldKind::kParameter, ByStep(kTenthStep, 40)},                      // 11
    {"elasticity",        &CarDefinition::elasticity,        FieldLine::kOwn,    "  elasticity ",        FieldKind::kParameter, ByStep(kTwentiethStep, 20)},                  // 13
    {"grip",              &CarDefinition::grip,              FieldLine::kOwn,    "  grip ",              FieldKind::kParameter, ByFactor(10, 40)},                            // 7
    {"weight",            &CarDefinition::weight,            FieldLine::kOwn,    "  weight ",            FieldKind::kParameter, ByFactor(50, 40)},                            // 9
    // The frame fields go out as typed; only the image scale is a decimal number.
    {"mask",              &CarDefinition::mask,              FieldLine::kMask,   kMaskKey,               FieldKind::kText},
    {"mask_x",            &CarDefinition::mask_x,            FieldLine::kMask,   kMaskKey,               FieldKind::kText},
    {"mask_y",            &CarDefinition::mask_y,            FieldLine::kMask,   kMaskKey,               FieldKind::kText},
    {"mask_w",            &CarDefinition::mask_w,            FieldLine::kMask,   kMaskKey,               FieldKind::kText},
    {"mask_h",            &CarDefinition::mask_h,            FieldLine::kMask,   kMaskKey,               FieldKind::kText},
    {"image",             &CarDefinition::image,             FieldLine::kImage,  kImageKey,              FieldKind::kText},
    {"image_x",           &CarDefinition::image_x,           FieldLine::kImage,  kImageKey,              FieldKind::kText},
    {"image_y",           &CarDefinition::image_y,           FieldLine::kImage,  kImageKey,              FieldKind::kText},
    {"image_w",           &CarDefinition::image_w,           FieldLine::kImage,  kImageKey,              FieldKind::kText},
    {"image_h",           &CarDefinition::image_h,           FieldLine::kImage,  kImageKey,              FieldKind::kText},
    {"image_s",           &CarDefinition::image_s,           FieldLine::kImage,  kImageKey,              FieldKind::kDecimal},
    {"tire_y1x1",         &CarDefinition::tire_y1x1,         FieldLine::kTire1,  kTireKey,               FieldKind::kDecimal},
    {"tire_y1x2",         &CarDefinition::tire_y1x2,         FieldLine::kTire1,  kTireKey,               FieldKind::kDecimal},
    {"tire_y2x1",         &CarDefinition::tire_y2x1,         FieldLine::kTire2,  kTireKey,               FieldKind::kDecimal},
    {"tire_y2x2",         &CarDefinition::tire_y2x2,         FieldLine::kTire2,  kTireKey,               FieldKind::kDecimal},
    {"enginesample",      &CarDefinition::enginesample,      FieldLine::kOwn,    kEnginesampleKey,       FieldKind::kText},
};
// clang-format on
inline constexpr int kTextFieldCount = std::size(kTextFields);

// The row of Parameter's first value; the others follow it.
inline constexpr int kFirstParameterRow = 2;

// The row of parameter p.
constexpr const TextField& FieldOf(Parameter p) {
  return kTextFields[kFirstParameterRow + static_cast<int>(p)];
}

// The parameter of `field`, a parameter's row of kTextFields.
constexpr Parameter ParameterOf(const TextField& field) {
  return static_cast<Parameter>(&field - (kTextFields + kFirstParameterRow));
}

// Exactly the parameter rows have a trackbar, and every Parameter names its own row.
constexpr bool ParameterRowsLineUp() {
  for (int row = 0; row < kTextFieldCount; ++row) {
    const bool parameter = row >= kFirstParameterRow && row < kFirstParameterRow + kParameterCount;
    const TextField& field = kTextFields[row];
    if ((field.kind == FieldKind::kParameter) != parameter) return false;
    if ((field.scale.maximum > 0) != parameter) return false;
  }
  using P = Parameter;
  using CD = CarDefinition;
  return FieldOf(P::kAcceleration).member == &CD::acceleration &&
         FieldOf(P::kEnginefriction).member == &CD::enginefriction &&
         FieldOf(P::kViscosity).member == &CD::viscosity &&
         FieldOf(P::kNonslidesector).member == &CD::nonslidesector &&
         FieldOf(P::kSlidebraking).member == &CD::slidebraking &&
         FieldOf(P::kSlidedeceleration).member == &CD::slidedeceleration &&
         FieldOf(P::kBraking).member == &CD::braking &&
         FieldOf(P::kSteering).member == &CD::steering &&
         FieldOf(P::kElasticity).member == &CD::elasticity &&
         FieldOf(P::kGrip).member == &CD::grip && FieldOf(P::kWeight).member == &CD::weight;
}
static_assert(ParameterRowsLineUp());

// The fields of one line, as they follow each other in kTextFields.
constexpr std::span<const TextField> FieldsOnLine(FieldLine line) {
  size_t first = 0;
  while (first < std::size(kTextFields) && kTextFields[first].line != line) ++first;
  size_t end = first;
  while (end < std::size(kTextFields) && kTextFields[end].line == line) ++end;
  return {kTextFields + first, end - first};
}

// The row of `member`.
constexpr const TextField& FieldOf(std::string CarDefinition::*member) {
  for (const TextField& field : kTextFields) {
    if (field.member == member) return field;
  }
  throw "not a text field";  // refuses to compile a constant lookup of anything else
}

// What the reader does on a line that starts with a key.
enum class LineAction {
  kName,         // the next line is the name; the pass ends
  kDescription,  // count, then that many indented lines; the pass ends
  kAntislide,    // the three flags packed into one number; the pass goes on
  kValue,        // the rest of the line is the one field's value; the pass ends
  kFields,       // blank-separated values, one per field; the pass goes on
  kTire,         // two values here, two on the next line after its first 7 characters
  kEnd,          // the car is complete
};

struct LineTest {
  std::string_view key;
  LineAction action;
  std::string CarDefinition::*value = nullptr;  // kValue
  std::span<const TextField> fields{};          // kFields
};

constexpr LineTest ValueTest(std::string CarDefinition::*member) {
  return {FieldOf(member).key, LineAction::kValue, member};
}

// Every pass of the reader runs these in this order on the same current line. Grip
// comes before elasticity here although the file has them the other way round.
inline constexpr LineTest kLineTests[] = {
    {kCarKey, LineAction::kName},
    {kDescriptionKey, LineAction::kDescription},
    {kAntislideKey, LineAction::kAntislide},
    ValueTest(&CarDefinition::acceleration),
    ValueTest(&CarDefinition::enginefriction),
    ValueTest(&CarDefinition::viscosity),
    ValueTest(&CarDefinition::nonslidesector),
    ValueTest(&CarDefinition::slidebraking),
    ValueTest(&CarDefinition::slidedeceleration),
    ValueTest(&CarDefinition::braking),
    ValueTest(&CarDefinition::steering),
    ValueTest(&CarDefinition::grip),
    ValueTest(&CarDefinition::elasticity),
    ValueTest(&CarDefinition::weight),
    {kMaskKey, LineAction::kFields, nullptr, FieldsOnLine(FieldLine::kMask)},
    {kImageKey, LineAction::kFields, nullptr, FieldsOnLine(FieldLine::kImage)},
    {kTireKey, LineAction::kTire},
    ValueTest(&CarDefinition::enginesample),
    {kEndKey, LineAction::kEnd},
};

}  // namespace qv
