/*
 * Decides whether a car definition written to a file and read back comes back unchanged, and
 * otherwise names the first obstacle. CheckRoundTrip first looks for line breaks, then for commas
 * in fields the writer converts, then for blanks in fields the reader splits. It then replays each
 * single-value line, in file order, through the reader's later key tests with FollowRest, using
 * FileLine to tell which lines come earlier. UnreadableCar and CarDifferences let a test compare a
 * read-back car with the one written, field by field.
 */
#include "round_trip_rule.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "car_format.h"

namespace qv {
namespace {

using Member = std::string CarDefinition::*;

// Where the written file puts each value line, counted from the acceleration line.
constexpr int kMaskLine = kParameterKeyCount;
constexpr int kImageLine = kMaskLine + 1;
constexpr int kEnginesampleLine = kImageLine + 3;  // after the two tire lines

// Parameters get their own index, and all mask or image fields share one line each. Only members
// named by the value-line tests are passed in, so the fallback stands for the engine-sample line.
int FileLine(Member member) {
  for (int i = 0; i < kParameterKeyCount; ++i) {
    if (kParameterKeys[i].member == member) return i;
  }
  for (Member m : kMaskFields) {
    if (m == member) return kMaskLine;
  }
  for (Member m : kImageFields) {
    if (m == member) return kImageLine;
  }
  return kEnginesampleLine;
}

enum class Act { kValue, kFields, kTire, kEnd };

struct KeyTest {
  std::string_view key;
  Act act;
  Member value = nullptr;
  std::span<const Member> fields{};
};

// Called only for the parameter members listed in ValueLineTests, so each call finds its key in
// kParameterKeys.
std::string_view KeyOf(Member member) {
  for (const ValueKey& parameter : kParameterKeys) {
    if (parameter.member == member) return parameter.key;
  }
  return kEnginesampleKey;
}

// The reader's tests from acceleration on, in the order one pass runs them: grip is
// tested before elasticity although the file writes them the other way round. The
// tests before acceleration ("Car", description, antislide) never see a value line.
const std::vector<KeyTest>& ValueLineTests() {
  // Built once, on the first call, and shared by every later call, so the indices FollowRest and
  // CheckRoundTrip pass around stay valid.
  static const std::vector<KeyTest> tests = [] {
    const Member parameters[] = {&CarDefinition::acceleration, &CarDefinition::enginefriction,
                                 &CarDefinition::viscosity,    &CarDefinition::nonslidesector,
                                 &CarDefinition::slidebraking, &CarDefinition::slidedeceleration,
                                 &CarDefinition::braking,      &CarDefinition::steering,
                                 &CarDefinition::grip,         &CarDefinition::elasticity,
                                 &CarDefinition::weight};
    std::vector<KeyTest> t;
    for (Member m : parameters) t.push_back({KeyOf(m), Act::kValue, m});
    t.push_back({kMaskKey, Act::kFields, nullptr, kMaskFields});
    t.push_back({kImageKey, Act::kFields, nullptr, kImageFields});
    t.push_back({kTireKey, Act::kTire});
    t.push_back({kEnginesampleKey, Act::kValue, &CarDefinition::enginesample});
    t.push_back({kEndKey, Act::kEnd});
    return t;
  }();
  return tests;
}

// Cuts the text up to the first blank and drops that blank too. "a b" gives "a" and leaves "b".
// Without a blank, find gives npos, the whole text is the field, and the min keeps remove_prefix
// inside the string, leaving rest empty.
std::string_view TakeField(std::string_view& rest) {
  const std::string_view field = rest.substr(0, rest.find(' '));
  rest.remove_prefix(std::min(rest.size(), field.size() + 1));
  return field;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\x1a", 3)) != std::string_view::npos;
}

// The fields CheckRoundTrip searches for commas: every parameter, image_s and each tire field.
std::vector<Member> ConvertedFields() {
  std::vector<Member> fields;
  for (const ValueKey& parameter : kParameterKeys) fields.push_back(parameter.member);
  fields.push_back(&CarDefinition::image_s);
  for (const auto& row : kTireFields) fields.insert(fields.end(), std::begin(row), std::end(row));
  return fields;
}

// The fields CheckRoundTrip searches for blanks: all mask, image and tire fields, which the reader
// takes apart at blanks.
std::vector<Member> SplitFields() {
  std::vector<Member> fields(std::begin(kMaskFields), std::end(kMaskFields));
  fields.insert(fields.end(), std::begin(kImageFields), std::end(kImageFields));
  for (const auto& row : kTireFields) fields.insert(fields.end(), std::begin(row), std::end(row));
  return fields;
}

// "?" only appears in messages, for a member that is not in kTextFields.
const char* NameOf(Member member) {
  for (int i = 0; i < kTextFieldCount; ++i) {
    if (kTextFields[i].member == member) return kTextFields[i].name;
  }
  return "?";
}

// What the rest of a single-value line does in the tests after its own. The rest keeps
// going through the later tests, each acting on what the one before left.
RoundTripVerdict FollowRest(const CarDefinition& car, size_t own, std::string_view rest) {
  const auto& tests = ValueLineTests();
  const Member owner = tests[own].value;
  const int ownLine = FileLine(owner);
  RoundTripVerdict verdict;
  // Once a verdict is set it stays, so the message names the first earlier field that would be
  // changed.
  auto assign = [&](Member field, std::string_view text) {
    // A field whose own line is still to come gets its text back from that line.
    if (verdict.obstacle == Obstacle::kNone && FileLine(field) < ownLine && car.*field != text) {
      verdict = {Obstacle::kSetsEarlierLine, std::string(NameOf(owner)) + " sets " + NameOf(field)};
    }
  };
  // Only tests after the owner's own test can still fire on its line. Each test whose key begins
  // the remaining text strips that key and acts on what follows. Because rest is narrowed in
  // place, a later test sees only what the earlier ones left.
  for (size_t i = own + 1; i < tests.size(); ++i) {
    const KeyTest& test = tests[i];
    if (!rest.starts_with(test.key)) continue;
    rest.remove_prefix(test.key.size());
    switch (test.act) {
      case Act::kValue:
        assign(test.value, rest);
        break;
      case Act::kFields:
        for (Member field : test.fields) assign(field, TakeField(rest));
        break;
      case Act::kTire:
        // The tire action takes the following line as its data, so whatever this line would do
        // next no longer matters.
        return {Obstacle::kConsumesLine, NameOf(owner)};
      case Act::kEnd:
        // After the engine sample the next line is "End" anyway.
        if (ownLine != kEnginesampleLine) return {Obstacle::kEndsEarly, NameOf(owner)};
        break;
    }
  }
  return verdict;
}

}  // namespace

RoundTripVerdict CheckRoundTrip(const CarDefinition& car) {
  // Line breaks come first because a broken line makes every later check meaningless. Author is
  // checked too, even though the reader skips it.
  if (HasLineBreak(car.Author)) return {Obstacle::kLineBreak, "Author"};
  if (HasLineBreak(car.Name)) return {Obstacle::kLineBreak, "Name"};
  for (const std::string& line : car.Description) {
    if (HasLineBreak(line)) return {Obstacle::kLineBreak, "Description"};
  }
  for (int i = 0; i < kTextFieldCount; ++i) {
    if (HasLineBreak(car.*kTextFields[i].member))
      return {Obstacle::kLineBreak, kTextFields[i].name};
  }
  for (Member field : ConvertedFields()) {
    if ((car.*field).find(',') != std::string::npos) return {Obstacle::kComma, NameOf(field)};
  }
  for (Member field : SplitFields()) {
    if ((car.*field).find(' ') != std::string::npos) return {Obstacle::kBlank, NameOf(field)};
  }
  // In the order of the file's lines, so the first obstacle is the one the reader meets.
  const auto& tests = ValueLineTests();
  std::vector<size_t> singleValueTests;
  for (size_t i = 0; i < tests.size(); ++i) {
    if (tests[i].act == Act::kValue) singleValueTests.push_back(i);
  }
  // Every single-value member has its own FileLine, so the sort gives one fixed order. Grip,
  // tested before elasticity, is moved after it as in the file.
  std::sort(singleValueTests.begin(), singleValueTests.end(), [&](size_t a, size_t b) {
    return FileLine(tests[a].value) < FileLine(tests[b].value);
  });
  for (size_t i : singleValueTests) {
    // The member's whole value is the text that follows its key on its line, so the replay starts
    // from that value.
    const RoundTripVerdict verdict = FollowRest(car, i, car.*tests[i].value);
    if (verdict.obstacle != Obstacle::kNone) return verdict;
  }
  return {};
}

CarDefinition UnreadableCar() {
  CarDefinition car;
  for (int i = 0; i < kTextFieldCount; ++i) {
    // The leading line feed makes each text one the reader can never produce, so any field a read
    // leaves alone differs from the car written.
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
    // Author is skipped because the reader never reads it, so it cannot be expected to match.
    if (f.member == &CarDefinition::Author || got.*f.member == want.*f.member) continue;
    out += std::string(f.name) + ": '" + got.*f.member + "' != '" + want.*f.member + "'\n";
  }
  // Only the line counts are reported, since a whole description can be too long to print.
  if (got.Description != want.Description) {
    out += "Description: " + std::to_string(got.Description.size()) + " lines, " +
           std::to_string(want.Description.size()) + " wanted\n";
  }
  const bool gotFlags[] = {got.antislide_1, got.antislide_2, got.antislide_3};
  const bool wantFlags[] = {want.antislide_1, want.antislide_2, want.antislide_3};
  for (int i = 0; i < 3; ++i) {
    if (gotFlags[i] != wantFlags[i]) out += "antislide_" + std::to_string(i + 1) + "\n";
  }
  return out;
}

}  // namespace qv
