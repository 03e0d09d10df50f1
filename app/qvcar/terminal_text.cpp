/*
 * Escapes text for a terminal in two ways. Windows-1252 car text is copied in runs of plain ASCII,
 * and each other byte becomes a named escape, three octal digits or its UTF-8 form. UTF-8 text is
 * split into characters by Utf8SequenceLength, and any byte that begins no well-formed sequence is
 * escaped on its own. Both ways share AppendAscii, so a control reads the same whichever kind of
 * text held it.
 */
#include "terminal_text.h"

#include <cstdio>

#include "utf8_sequence.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

void AppendOctal(std::string& out, unsigned char byte) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned>(byte));
  out += escaped;
}

// An ASCII byte, escaped where it must be.
void AppendAscii(std::string& out, char c, Quoting quoting) {
  switch (c) {
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '"':
      // Inside quotes the quote is escaped; bare text keeps it.
      out += quoting == Quoting::kQuoted ? "\\\"" : "\"";
      return;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7f) {
    AppendOctal(out, byte);
  } else {
    out += c;
  }
}

bool PlainAscii(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte < 0x7f && c != '\\' && c != '"';
}

}  // namespace

void AppendCp1252ForTerminal(std::string& out, std::string_view bytes, Quoting quoting) {
  while (!bytes.empty()) {
    size_t plain = 0;
    while (plain < bytes.size() && PlainAscii(bytes[plain])) ++plain;
    out.append(bytes.substr(0, plain));
    if (plain == bytes.size()) break;
    const char c = bytes[plain];
    const auto byte = static_cast<unsigned char>(c);
    // A high byte that Cp1252CodePoint maps into U+0080..U+009F is escaped by its own value, so
    // 0x81 becomes "\201"; any other high byte becomes UTF-8.
    if (byte < 0x80) {
      AppendAscii(out, c, quoting);
    } else if (const char32_t cp = Cp1252CodePoint(byte); cp >= 0x80 && cp <= 0x9f) {
      AppendOctal(out, byte);
    } else {
      AppendCp1252AsUtf8(out, bytes.substr(plain, 1));
    }
    bytes.remove_prefix(plain + 1);
  }
}

std::string Utf8ForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = Utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length == 1) {
      AppendAscii(out, text[0], Quoting::kBare);
    } else if (length == 0) {
      AppendOctal(out, lead);
    } else if (lead == 0xc2 && static_cast<unsigned char>(text[1]) <= 0x9f) {
      // U+0080 to U+009F, the C1 controls, escaped by their number: the byte a car's
      // text held for them.
      AppendOctal(out, static_cast<unsigned char>(text[1]));
    } else {
      out.append(text.substr(0, length));
    }
    // An invalid byte moves the scan on by one, so a bad lead never eats the character that
    // follows it.
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

}  // namespace qv::cli
