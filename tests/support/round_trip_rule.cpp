// SPDX-License-Identifier: GPL-3.0-or-later
#include "round_trip_rule.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "car_format.h"

namespace qv {
namespace {

using Member = std::string CarDefinition::*;

// Looks for CR, LF or Ctrl-Z, the three bytes at which the reader ends a line; any one of them
// anywhere in the text counts.
bool HasLineEnd(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\x1a", 3)) != std::string_view::npos;
}

// Collects every table field whose kind is not kText, in table order; CheckRoundTrip checks
// exactly these for a comma.
std::vector<Member> ConvertedFields() {
  std::vector<Member> fields;
  for (const TextField& field : kTextFields) {
    if (field.kind != FieldKind::kText) fields.push_back(field.member);
  }
  return fields;
}

// The values of the mask, image and tire lines.
std::vector<Member> SplitFields() {
  std::vector<Member> fields;
  for (const TextField& field : kTextFields) {
    // A field with an empty key is skipped, as is one written on a line of its own.
    if (!field.key.empty() && field.line != FieldLine::kOwn) fields.push_back(field.member);
  }
  return fields;
}

// Linear search of the field table; a member missing from it is named "?".
const char* NameOf(Member member) {
  for (int i = 0; i < kTextFieldCount; ++i) {
    if (kTextFields[i].member == member) return kTextFields[i].name;
  }
  return "?";
}

}  // namespace

// The checks run in a fixed order, so when a value holds several obstacles only the first class
// found is reported: a tire value "1, 2" gives kComma, not kBlank.
RoundTripVerdict CheckRoundTrip(const CarDefinition& car) {
  for (int i = 0; i < kTextFieldCount; ++i) {  // Author and Name among them
    if (HasLineEnd(car.*kTextFields[i].member)) return {Obstacle::kLineEnd, kTextFields[i].name};
  }
  for (const std::string_view line : car.Description) {
    if (HasLineEnd(line)) return {Obstacle::kLineEnd, "Description"};
  }
  for (Member field : ConvertedFields()) {
    if ((car.*field).find(',') != std::string::npos) return {Obstacle::kComma, NameOf(field)};
  }
  for (Member field : SplitFields()) {
    if ((car.*field).find(' ') != std::string::npos) return {Obstacle::kBlank, NameOf(field)};
  }
  return {};
}

// Each text starts with a line feed and ends with its field's name, so a field a read leaves alone
// is also named in the difference message.
CarDefinition UnreadableCar() {
  CarDefinition car;
  for (int i = 0; i < kTextFieldCount; ++i) {
    car.*kTextFields[i].member = std::string("\n unread ") + kTextFields[i].name;
  }
  car.Description = {"\n unread"};
  car.antislide_1 = car.antislide_2 = car.antislide_3 = true;
  return car;
}

std::string CarDifferences(const CarDefinition& got, const CarDefinition& want) {
  std::string out;
  for (int i = 0; i < kTextFieldCount; ++i) {
    const TextField& f = kTextFields[i];
    // Author is passed over because neither CheckRoundTrip nor this comparison promises it comes
    // back.
    if (f.member == &CarDefinition::Author || got.*f.member == want.*f.member) continue;
    out += std::string(f.name) + ": '" + got.*f.member + "' != '" + want.*f.member + "'\n";
  }
  // Only the line counts are printed, so two descriptions of equal length that differ still print
  // as, for example, "Description: 2 lines, 2 wanted".
  if (got.Description != want.Description) {
    out += "Description: " + std::to_string(got.Description.size()) + " lines, " +
           std::to_string(want.Description.size()) + " wanted\n";
  }
  const bool gotFlags[] = {got.antislide_1, got.antislide_2, got.antislide_3};
  const bool wantFlags[] = {want.antislide_1, want.antislide_2, want.antislide_3};
  // Index i is printed as i + 1, so a mismatch at 0 reads "antislide_1".
  for (int i = 0; i < 3; ++i) {
    if (gotFlags[i] != wantFlags[i]) out += "antislide_" + std::to_string(i + 1) + "\n";
  }
  return out;
}

}  // namespace qv
