// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_json.h"

#include <cstdio>
#include <regex>
#include <string_view>

#include "car_format.h"
#include "shown_fields.h"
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
  explicit JsonOut(JsonLayout layout) : layout_(layout) {}
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  // Punctuation and member names, written for the pretty layout; on one line the line
  // ends with their indents and the blanks after ':' and ',' go.
  void Raw(std::string_view text) {
    if (layout_ == JsonLayout::kPretty) {
      buffer_.append(text);
    } else {
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
          while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
        } else if (text[i] != ' ' || i == 0 || (text[i - 1] != ':' && text[i - 1] != ',')) {
          buffer_ += text[i];
        }
      }
    }
    FlushFull();  // millions of empty description lines are all punctuation
  }
  // Ends the object, and with it its line.
  void Close() { buffer_ += layout_ == JsonLayout::kPretty ? "\n}\n" : "}\n"; }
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
  void String(const ShownFailure& failure) {
    buffer_ += '"';
    AppendUtf8(failure.place);
    ForEachShownFailurePiece(failure.error, [&](std::string_view piece) { AppendUtf8(piece); });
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

  JsonLayout layout_;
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

// The members of the mask's and the image's objects, in the order of their values on
// the line.
constexpr const char* kPartNames[] = {"file", "x", "y", "width", "height", "scale"};

// The fields after the author, in the table's order: a parameter as its value and
// trackbar position, the mask and the image as objects, the two tire lines as two
// arrays.
void PrintFieldsAfterAuthor(JsonOut& out, const EditorState& state) {
  size_t lineStart = 0;  // the table row of the first value on the current line
  for (size_t i = 0; i < std::size(kTextFields); ++i) {
    const TextField& field = kTextFields[i];
    const bool starts = i == 0 || kTextFields[i - 1].line != field.line;
    const bool ends = i + 1 == std::size(kTextFields) || kTextFields[i + 1].line != field.line;
    if (starts) lineStart = i;
    const std::string& text = state.car.*field.member;
    const Source source = field.kind == FieldKind::kText ? Source::kField : Source::kFileDecimal;
    switch (field.line) {
      case FieldLine::kName:
      case FieldLine::kAuthor:
        continue;
      case FieldLine::kOwn:
        out.Raw(",\n  \"" + FieldLabel(field) + "\": ");
        if (field.kind != FieldKind::kParameter) {
          out.String(text, source);
          continue;
        }
        out.Raw("{\"value\": ");
        out.String(text, source);
        out.Raw(", \"position\": " +
                std::to_string(state.positions[static_cast<int>(ParameterOf(field))]) + "}");
        continue;
      case FieldLine::kMask:
      case FieldLine::kImage:
        // The object is named by the line's first field: "mask", "image".
        out.Raw(starts ? ",\n  \"" + FieldLabel(field) + "\": {\"" : std::string(", \""));
        out.Raw(kPartNames[i - lineStart]);
        out.Raw("\": ");
        out.String(text, source);
        if (ends) out.Raw("}");
        continue;
      case FieldLine::kTire1:
      case FieldLine::kTire2:
        if (starts) out.Raw(field.line == FieldLine::kTire1 ? ",\n  \"tire\": [[" : "], [");
        if (!starts) out.Raw(", ");
        out.String(text, source);
        if (ends && field.line == FieldLine::kTire2) out.Raw("]]");
        continue;
    }
  }
}

void PrintHead(JsonOut& out, const std::string& file) {
  out.Raw("{\n  \"version\": " + std::to_string(kJsonVersion) + ",\n  \"file\": ");
  out.String(file, Source::kUtf8);
}

}  // namespace

void PrintCarJson(const std::string& file, const EditorState& state,
                  const std::optional<ShownFailure>& failure, JsonLayout layout) {
  const CarDefinition& car = state.car;
  JsonOut out(layout);
  PrintHead(out, file);
  for (const TextField& field : kTextFields) {
    if (field.line != FieldLine::kName && field.line != FieldLine::kAuthor) continue;
    out.Raw(",\n  \"" + FieldLabel(field) + "\": ");
    out.String(car.*field.member, Source::kField);
  }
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
  PrintFieldsAfterAuthor(out, state);
  out.Raw(",\n  \"topspeed\": " + JsonNumber(state.topSpeed));
  if (failure) {
    out.Raw(",\n  \"error\": ");
    out.String(*failure);
  }
  out.Close();
}

void PrintErrorJson(const std::string& file, const ShownFailure& failure, JsonLayout layout) {
  JsonOut out(layout);
  PrintHead(out, file);
  out.Raw(",\n  \"error\": ");
  out.String(failure);
  out.Close();
}

void PrintCheckJson(const CheckJson& report) {
  JsonOut out(JsonLayout::kLine);
  PrintHead(out, report.file);
  out.Raw(report.ok ? ", \"ok\": true" : ", \"ok\": false");
  out.Raw(", \"warnings\": [");
  for (size_t i = 0; i < report.warnings.size(); ++i) {
    if (i > 0) out.Raw(", ");
    out.String(report.warnings[i], Source::kUtf8);
  }
  out.Raw("]");
  if (report.topSpeed) out.Raw(", \"top_speed\": " + JsonNumber(*report.topSpeed));
  if (report.failure) {
    out.Raw(", \"error\": ");
    out.String(*report.failure);
  } else if (!report.problem.empty()) {
    out.Raw(", \"error\": ");
    out.String(report.problem, Source::kUtf8);
  }
  out.Close();
}

}  // namespace qv::cli
