#pragma once

// The keys of a .car file and the fields that follow them, shared by the writer and
// the reader. A key is matched byte for byte at the very start of a line, and the
// reader removes exactly key.size() characters after a match, so every blank here
// counts.

#include <string>
#include <string_view>

#include "car_definition.h"

namespace qv {

inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr std::string_view kCarKey = "Car";                       // 3
inline constexpr std::string_view kDescriptionKey = "  description ";    // 14
inline constexpr std::string_view kDescriptionIndent = "    ";           // before each text line
inline constexpr std::string_view kAntislideKey = "  antislide ";        // 12
inline constexpr std::string_view kMaskKey = "  mask ";                  // 7
inline constexpr std::string_view kImageKey = "  image ";                // 8
inline constexpr std::string_view kTireKey = "  tire ";                  // 7, both tire lines
inline constexpr std::string_view kEnginesampleKey = "  enginesample ";  // 15
inline constexpr std::string_view kEndKey = "End";                       // 3

// A line that holds one field after its key.
struct ValueKey {
  std::string_view key;
  std::string CarDefinition::*member;
};

// The eleven driving parameters in the order the writer emits them. The reader's
// pass tests grip before elasticity, so it must not take its test order from here.
inline constexpr ValueKey kParameterKeys[] = {
    {"  acceleration ", &CarDefinition::acceleration},            // 15
    {"  enginefriction ", &CarDefinition::enginefriction},        // 17
    {"  viscosity ", &CarDefinition::viscosity},                  // 12
    {"  nonslidesector ", &CarDefinition::nonslidesector},        // 17
    {"  slidebraking ", &CarDefinition::slidebraking},            // 15
    {"  slidedeceleration ", &CarDefinition::slidedeceleration},  // 20
    {"  braking ", &CarDefinition::braking},                      // 10
    {"  steering ", &CarDefinition::steering},                    // 11
    {"  elasticity ", &CarDefinition::elasticity},                // 13
    {"  grip ", &CarDefinition::grip},                            // 7
    {"  weight ", &CarDefinition::weight},                        // 9
};
inline constexpr int kParameterKeyCount = sizeof(kParameterKeys) / sizeof(kParameterKeys[0]);

// The blank-separated values of the mask, image and the two tire lines, in order.
inline constexpr std::string CarDefinition::*kMaskFields[] = {
    &CarDefinition::mask, &CarDefinition::mask_x, &CarDefinition::mask_y, &CarDefinition::mask_w,
    &CarDefinition::mask_h};
inline constexpr std::string CarDefinition::*kImageFields[] = {
    &CarDefinition::image,   &CarDefinition::image_x, &CarDefinition::image_y,
    &CarDefinition::image_w, &CarDefinition::image_h, &CarDefinition::image_s};
inline constexpr std::string CarDefinition::*kTireFields[2][2] = {
    {&CarDefinition::tire_y1x1, &CarDefinition::tire_y1x2},
    {&CarDefinition::tire_y2x1, &CarDefinition::tire_y2x2}};

}  // namespace qv
