#include "car_json.h"

#include <cstdio>
#include <string_view>

#include "output.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

// Gathers the JSON text and prints it a block at a time, so a field of a hundred
// megabytes is never held converted as a whole.
class JsonOut {
 public:
  ~JsonOut() { Print(buffer_); }
  JsonOut() = default;
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  void Raw(std::string_view text) { buffer_.append(text); }
  // A field's Windows-1252 bytes as a JSON string.
  void Field(std::string_view bytes) { String(bytes, true); }
  void Utf8(std::string_view text) { String(text, false); }

 private:
  static constexpr size_t kBlock = 64 * 1024;

  void String(std::string_view text, bool cp1252) {
    buffer_ += '"';
    for (size_t at = 0; at < text.size(); at += kBlock) {
      AppendEscaped(text.substr(at, kBlock), cp1252);
      if (buffer_.size() >= kBlock) {
        Print(buffer_);
        buffer_.clear();
      }
    }
    buffer_ += '"';
  }

  // The bytes that JSON escapes are ASCII, which both encodings share.
  void AppendEscaped(std::string_view text, bool cp1252) {
    while (!text.empty()) {
      size_t plain = 0;
      while (plain < text.size() && !NeedsEscape(text[plain])) ++plain;
      if (cp1252) {
        AppendCp1252AsUtf8(buffer_, text.substr(0, plain));
      } else {
        buffer_.append(text.substr(0, plain));
      }
      if (plain == text.size()) return;
      const char c = text[plain];
      if (c == '"' || c == '\\') {
        buffer_ += '\\';
        buffer_ += c;
      } else {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        buffer_ += escaped;
      }
      text.remove_prefix(plain + 1);
    }
  }

  // Quotes, backslashes and control characters; bytes from 0x80 belong to the text.
  static bool NeedsEscape(char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  }

  std::string buffer_;
};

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
void Parts(JsonOut& out, const CarDefinition& car, const Part (&parts)[N]) {
  out.Raw("{");
  for (size_t i = 0; i < N; ++i) {
    out.Raw(i > 0 ? ", \"" : "\"");
    out.Raw(parts[i].name);
    out.Raw("\": ");
    out.Field(car.*parts[i].member);
  }
  out.Raw("}");
}

}  // namespace

void PrintCarJson(const EditorState& state, const std::optional<std::string>& errorText) {
  const CarDefinition& car = state.car;
  JsonOut out;
  out.Raw("{\n  \"name\": ");
  out.Field(car.Name);
  out.Raw(",\n  \"author\": ");
  out.Field(car.Author);
  out.Raw(",\n  \"description\": [");
  const char* before = "\n    ";
  for (const std::string_view line : car.Description) {
    out.Raw(before);
    out.Field(line);
    before = ",\n    ";
  }
  out.Raw(car.Description.empty() ? "]" : "\n  ]");
  out.Raw(",\n  \"antislide\": [");
  out.Raw(car.antislide_1 ? "true" : "false");
  out.Raw(car.antislide_2 ? ", true" : ", false");
  out.Raw(car.antislide_3 ? ", true" : ", false");
  out.Raw("]");
  for (const ParameterInfo& info : kParameters) {
    out.Raw(",\n  \"");
    out.Raw(info.name);
    out.Raw("\": {\"value\": ");
    out.Field(car.*info.field);
    out.Raw(", \"position\": " + std::to_string(state.positions[static_cast<int>(info.id)]) + "}");
  }
  out.Raw(",\n  \"mask\": ");
  Parts(out, car, kMask);
  out.Raw(",\n  \"image\": ");
  Parts(out, car, kImage);
  out.Raw(",\n  \"tire\": [[");
  out.Field(car.tire_y1x1);
  out.Raw(", ");
  out.Field(car.tire_y1x2);
  out.Raw("], [");
  out.Field(car.tire_y2x1);
  out.Raw(", ");
  out.Field(car.tire_y2x2);
  out.Raw("]],\n  \"enginesample\": ");
  out.Field(car.enginesample);
  out.Raw(",\n  \"topspeed\": ");
  out.Field(state.topSpeed);
  if (errorText) {
    out.Raw(",\n  \"error\": ");
    out.Utf8(*errorText);
  }
  out.Raw("\n}\n");
}

void PrintErrorJson(const std::string& errorText) {
  JsonOut out;
  out.Raw("{\n  \"error\": ");
  out.Utf8(errorText);
  out.Raw("\n}\n");
}

}  // namespace qv::cli
