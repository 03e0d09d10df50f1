#include "car_json.h"

#include <cstdio>
#include <string_view>

#include "windows_1252.h"

namespace qv::cli {
namespace {

// A JSON string of UTF-8 `text`.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendField(std::string& out, std::string_view bytes) {
  AppendString(out, Cp1252ToUtf8(bytes));
}

struct Part {
  const char* name;
  std::string CarDefinition::*member;
};
constexpr Part kMask[] = {{"file", &CarDefinition::mask},
                          {"x", &CarDefinition::mask_x},
                          {"y", &CarDefinition::mask_y},
                          {"width", &CarDefinition::mask_w},
                          {"height", &CarDefinition::mask_h}};
constexpr Part kImage[] = {{"file", &CarDefinition::image},     {"x", &CarDefinition::image_x},
                           {"y", &CarDefinition::image_y},      {"width", &CarDefinition::image_w},
                           {"height", &CarDefinition::image_h}, {"scale", &CarDefinition::image_s}};

template <size_t N>
void AppendParts(std::string& out, const CarDefinition& car, const Part (&parts)[N]) {
  out += '{';
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) out += ", ";
    AppendString(out, parts[i].name);
    out += ": ";
    AppendField(out, car.*parts[i].member);
  }
  out += '}';
}

}  // namespace

std::string CarJson(const EditorState& state, const std::optional<std::string>& errorText) {
  const CarDefinition& car = state.car;
  std::string out = "{\n  \"name\": ";
  AppendField(out, car.Name);
  out += ",\n  \"author\": ";
  AppendField(out, car.Author);
  out += ",\n  \"description\": [";
  for (size_t i = 0; i < car.Description.size(); ++i) {
    out += i > 0 ? ",\n    " : "\n    ";
    AppendField(out, car.Description[i]);
  }
  out += car.Description.empty() ? "]" : "\n  ]";
  out += ",\n  \"antislide\": [";
  out += car.antislide_1 ? "true" : "false";
  out += car.antislide_2 ? ", true" : ", false";
  out += car.antislide_3 ? ", true" : ", false";
  out += "]";
  for (const ParameterInfo& info : kParameters) {
    out += ",\n  ";
    AppendString(out, info.name);
    out += ": {\"value\": ";
    AppendField(out, car.*info.field);
    out += ", \"position\": " + std::to_string(state.positions[static_cast<int>(info.id)]) + "}";
  }
  out += ",\n  \"mask\": ";
  AppendParts(out, car, kMask);
  out += ",\n  \"image\": ";
  AppendParts(out, car, kImage);
  out += ",\n  \"tire\": [[";
  AppendField(out, car.tire_y1x1);
  out += ", ";
  AppendField(out, car.tire_y1x2);
  out += "], [";
  AppendField(out, car.tire_y2x1);
  out += ", ";
  AppendField(out, car.tire_y2x2);
  out += "]],\n  \"enginesample\": ";
  AppendField(out, car.enginesample);
  out += ",\n  \"topspeed\": ";
  AppendField(out, state.topSpeed);
  if (errorText) {
    out += ",\n  \"error\": ";
    AppendString(out, *errorText);
  }
  out += "\n}\n";
  return out;
}

std::string ErrorJson(const std::string& errorText) {
  std::string out = "{\n  \"error\": ";
  AppendString(out, errorText);
  return out + "\n}\n";
}

}  // namespace qv::cli
