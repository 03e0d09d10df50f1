#include "car_json.h"

#include <cstdio>
#include <regex>
#include <string_view>

#include "terminal_output.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

// What a JSON string is made from.
enum class Source {
  kField,        // a field's Windows-1252 bytes, as they stand
  kFileDecimal,  // a field's bytes as the file holds them: every comma a point
  kUtf8,         // a path: UTF-8, possibly with bytes that are none
};

// Gathers the JSON text and prints it a block at a time, so a field of a hundred
// megabytes is never held converted as a whole.
class JsonOut {
 public:
  ~JsonOut() { Print(buffer_); }
  JsonOut() = default;
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  void Raw(std::string_view text) {
    buffer_.append(text);
    FlushFull();  // millions of empty description lines are all punctuation
  }
  void String(std::string_view text, Source source) {
    buffer_ += '"';
    if (source == Source::kUtf8) {
      AppendUtf8(text);
    } else {
      for (size_t at = 0; at < text.size(); at += kBlock) {
        AppendCp1252(text.substr(at, kBlock), source == Source::kFileDecimal);
        FlushFull();
      }
    }
    buffer_ += '"';
  }
  // The failure's text as the error box shows it, a piece at a time: a message may
  // quote a text of a hundred megabytes, three times that in UTF-8.
  void String(const CarError& failure) {
    buffer_ += '"';
    ForEachShownFailurePiece(failure, [&](std::string_view piece) { AppendUtf8(piece); });
    buffer_ += '"';
  }

 private:
  static constexpr size_t kBlock = 64 * 1024;

  void FlushFull() {
    if (buffer_.size() < kBlock) return;
    Print(buffer_);
    buffer_.clear();
  }

  void Escape(unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
    buffer_ += escaped;
  }

  // Quotes, backslashes, C0 and C1 controls and DEL are escaped; JSON needs the first
  // three, and the others must not reach a terminal raw.
  void AppendAscii(char c) {
    if (c == '"' || c == '\\') {
      buffer_ += '\\';
      buffer_ += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      Escape(static_cast<unsigned char>(c));
    } else {
      buffer_ += c;
    }
  }

  static bool Plain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\' && c != ',';
  }

  void AppendCp1252(std::string_view bytes, bool fileDecimal) {
    while (!bytes.empty()) {
      size_t plain = 0;
      while (plain < bytes.size() && Plain(bytes[plain])) ++plain;
      buffer_.append(bytes.substr(0, plain));
      if (plain == bytes.size()) return;
      const char c = bytes[plain];
      const char32_t code = Cp1252CodePoint(static_cast<unsigned char>(c));
      if (c == ',') {
        buffer_ += fileDecimal ? '.' : ',';
      } else if (code < 0x80) {
        AppendAscii(c);
      } else if (code <= 0x9f) {
        Escape(code);
      } else {
        AppendCp1252AsUtf8(buffer_, bytes.substr(plain, 1));
      }
      bytes.remove_prefix(plain + 1);
    }
  }

  void AppendUtf8(std::string_view text) {
    while (!text.empty()) {
      const size_t length = Utf8SequenceLength(text);
      const auto lead = static_cast<unsigned char>(text[0]);
      if (length == 1) {
        AppendAscii(text[0]);
      } else if (length == 0) {
        buffer_ += "\\ufffd";  // not UTF-8: the replacement character
      } else if (lead == 0xc2 && static_cast<unsigned char>(text[1]) <= 0x9f) {
        Escape(static_cast<unsigned char>(text[1]));
      } else {
        buffer_.append(text.substr(0, length));
      }
      text.remove_prefix(length == 0 ? 1 : length);
      FlushFull();
    }
  }

  std::string buffer_;
};

// The top speed as a JSON number: the window's text with a point. A text that is no
// number in JSON's form (none the window shows is) gives null.
std::string JsonNumber(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  static const std::regex kNumber(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
  return std::regex_match(text, kNumber) ? text : "null";
}

struct Part {
  const char* name;
  std::string CarDefinition::*member;
  Source source;
};
constexpr Part kMask[] = {{"file", &CarDefinition::mask, Source::kField},
                          {"x", &CarDefinition::mask_x, Source::kField},
                          {"y", &CarDefinition::mask_y, Source::kField},
                          {"width", &CarDefinition::mask_w, Source::kField},
                          {"height", &CarDefinition::mask_h, Source::kField}};
// The writer turns the scale's comma into a point, not the frame's.
constexpr Part kImage[] = {{"file", &CarDefinition::image, Source::kField},
                           {"x", &CarDefinition::image_x, Source::kField},
                           {"y", &CarDefinition::image_y, Source::kField},
                           {"width", &CarDefinition::image_w, Source::kField},
                           {"height", &CarDefinition::image_h, Source::kField},
                           {"scale", &CarDefinition::image_s, Source::kFileDecimal}};

template <size_t N>
void PrintObject(JsonOut& out, const CarDefinition& car, const Part (&parts)[N]) {
  out.Raw("{");
  for (size_t i = 0; i < N; ++i) {
    out.Raw(i > 0 ? ", \"" : "\"");
    out.Raw(parts[i].name);
    out.Raw("\": ");
    out.String(car.*parts[i].member, parts[i].source);
  }
  out.Raw("}");
}

void PrintHead(JsonOut& out, const std::string& file) {
  out.Raw("{\n  \"version\": " + std::to_string(kJsonVersion) + ",\n  \"file\": ");
  out.String(file, Source::kUtf8);
}

}  // namespace

void PrintCarJson(const std::string& file, const EditorState& state,
                  const std::optional<CarError>& failure) {
  const CarDefinition& car = state.car;
  JsonOut out;
  PrintHead(out, file);
  out.Raw(",\n  \"name\": ");
  out.String(car.Name, Source::kField);
  out.Raw(",\n  \"author\": ");
  out.String(car.Author, Source::kField);
  out.Raw(",\n  \"description\": [");
  bool first = true;
  for (const auto& line : car.Description) {
    out.Raw(first ? "\n    " : ",\n    ");
    out.String(line, Source::kField);
    first = false;
  }
  out.Raw(first ? "]" : "\n  ]");
  out.Raw(",\n  \"antislide\": [");
  out.Raw(car.antislide_1 ? "true" : "false");
  out.Raw(car.antislide_2 ? ", true" : ", false");
  out.Raw(car.antislide_3 ? ", true" : ", false");
  out.Raw("]");
  for (const ParameterInfo& info : kParameters) {
    out.Raw(",\n  \"");
    out.Raw(info.name);
    out.Raw("\": {\"value\": ");
    out.String(car.*info.field, Source::kFileDecimal);
    out.Raw(", \"position\": " + std::to_string(state.positions[static_cast<int>(info.id)]) + "}");
  }
  out.Raw(",\n  \"mask\": ");
  PrintObject(out, car, kMask);
  out.Raw(",\n  \"image\": ");
  PrintObject(out, car, kImage);
  out.Raw(",\n  \"tire\": [[");
  out.String(car.tire_y1x1, Source::kFileDecimal);
  out.Raw(", ");
  out.String(car.tire_y1x2, Source::kFileDecimal);
  out.Raw("], [");
  out.String(car.tire_y2x1, Source::kFileDecimal);
  out.Raw(", ");
  out.String(car.tire_y2x2, Source::kFileDecimal);
  out.Raw("]],\n  \"enginesample\": ");
  out.String(car.enginesample, Source::kField);
  out.Raw(",\n  \"topspeed\": " + JsonNumber(state.topSpeed));
  if (failure) {
    out.Raw(",\n  \"error\": ");
    out.String(*failure);
  }
  out.Raw("\n}\n");
}

void PrintErrorJson(const std::string& file, const CarError& failure) {
  JsonOut out;
  PrintHead(out, file);
  out.Raw(",\n  \"error\": ");
  out.String(failure);
  out.Raw("\n}\n");
}

}  // namespace qv::cli
