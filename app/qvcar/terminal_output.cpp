// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal_output.h"

#include <cstdio>
#include <optional>

#include "failure_text.h"
#include "file_errors.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

// Five chars hold a backslash, three octal digits and the terminator; every byte fits in three
// digits, so 0x7f gives "\177".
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
      // Only inside quotes is a quote escaped; bare text keeps it as it is.
      out += quoting == Quoting::kQuoted ? "\\\"" : "\"";
      return;
  }
  const auto byte = static_cast<unsigned char>(c);
  // Every other C0 control and DEL goes out in octal; printable ASCII stays.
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

// Where the file error table says "E/A-Fehler N", the message with the system's words
// for N; nothing for every other failure. The words end in ")", which the error box
// leaves without a period.
std::optional<CarError> WithSystemWords(const CarError& error) {
  // Only a message that has a system error code and begins with the file table's prefix gets the
  // system's words.
  if (error.systemError() == 0 || !error.message().starts_with("E/A-Fehler ")) {
    return std::nullopt;
  }
  return CarError(error.message() + " (" + SystemErrorWords(error.systemError()) + ")");
}

}  // namespace

void AppendCp1252ForTerminal(std::string& out, std::string_view bytes, Quoting quoting) {
  while (!bytes.empty()) {
    size_t plain = 0;
    while (plain < bytes.size() && PlainAscii(bytes[plain])) ++plain;
    // A run of plain bytes is appended in one step, and then the one byte that stopped the run is
    // handled.
    out.append(bytes.substr(0, plain));
    if (plain == bytes.size()) break;
    const char c = bytes[plain];
    const auto byte = static_cast<unsigned char>(c);
    // Below 0x80 the stopping byte is a control, backslash or quote; above it, a byte that
    // Cp1252CodePoint maps into U+0080..U+009F is escaped by its own value (0x81 as "\201"), and
    // any other byte becomes UTF-8.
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

std::string Utf8ForTerminal(std::string_view text, Backslashes backslashes) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t length = Utf8SequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (text[0] == '\\' && backslashes == Backslashes::kKept) {
      out += '\\';
    } else if (length == 1) {
      AppendAscii(out, text[0], Quoting::kBare);
    } else if (length == 0) {
      // A byte that begins no well-formed sequence is escaped alone and the scan moves on by one,
      // so a bad lead never swallows the character after it.
      AppendOctal(out, lead);
    } else if (lead == 0xc2 && static_cast<unsigned char>(text[1]) <= 0x9f) {
      // U+0080 to U+009F, the C1 controls, escaped by their number: the byte a car's
      // text held for them.
      AppendOctal(out, static_cast<unsigned char>(text[1]));
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return out;
}

size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length;
  char32_t c;
  if (lead < 0x80) return 1;
  // Leads 0x80 to 0xC1 and 0xF5 upward begin no sequence: they are continuation bytes, leads that
  // only form overlong sequences, or leads past U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, c = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, c = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, c = lead & 0x07;
  } else {
    return 0;
  }
  // A text that ends in the middle of a sequence, such as a lone E2, gives 0.
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3f);
  }
  // No overlong forms, no surrogates, nothing beyond Unicode.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below the 0x800 that a three-byte form needs, so it gives 0.
  if (c < least[length] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) return 0;
  return length;
}

// Neither print checks fwrite's result; a failed write to standard output shows up later through
// OutputFlushed.
void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

void PrintCarText(std::string_view bytes, Quoting quoting) {
  constexpr size_t kBlock = 64 * 1024;
  std::string shown;
  if (quoting == Quoting::kQuoted) shown += '"';
  // Windows-1252 takes one byte for each character, so a block may end anywhere; for an empty text
  // the loop never runs, and both quotes go out together.
  for (size_t at = 0; at < bytes.size(); at += kBlock) {
    AppendCp1252ForTerminal(shown, bytes.substr(at, kBlock), quoting);
    Print(shown);
    shown.clear();
  }
  if (quoting == Quoting::kQuoted) shown += '"';
  Print(shown);
}

// ferror also catches a write that failed in an earlier fwrite, not only in this flush.
bool OutputFlushed() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

void ForEachShownFailurePiece(const CarError& error,
                              const std::function<void(std::string_view)>& take) {
  const std::optional<CarError> worded = WithSystemWords(error);
  ForEachErrorBoxTextPiece(worded ? *worded : error, take);
}

// Each piece is escaped on its own, which works because the pieces end on whole characters;
// `place` is printed unescaped.
void PrintFailureLine(void (*print)(std::string_view), std::string_view name, const CarError& error,
                      std::string_view place) {
  print(PathForTerminal(name) + ": " + std::string(place));
  ForEachShownFailurePiece(error, [&](std::string_view piece) { print(Utf8ForTerminal(piece)); });
  print("\n");
}

}  // namespace qv::cli
