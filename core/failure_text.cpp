// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_text.h"

#include "windows_1252.h"

namespace qv {

void ForEachFailureTextPiece(const CarError& error,
                             const std::function<void(std::string_view)>& take, size_t kept) {
  const std::string_view message = error.message();
  const std::string_view quoted = error.quoted();
  const size_t quotedAt = quoted.empty() ? message.size() : quoted.data() - message.data();
  take(message.substr(0, quotedAt));
  constexpr size_t kBlock = 64 * 1024;
  std::string converted;
  const auto convert = [&](std::string_view bytes) {
    for (size_t at = 0; at < bytes.size(); at += kBlock) {
      converted.clear();
      AppendCp1252AsUtf8(converted, bytes.substr(at, kBlock));
      take(converted);
    }
  };
  if (kept < quoted.size() / 2) {
    convert(quoted.substr(0, kept));
    convert(quoted.substr(quoted.size() - kept));
  } else {
    convert(quoted);
  }
  if (quotedAt < message.size()) take(message.substr(quotedAt + quoted.size()));
}

std::string FailureTextUtf8(const CarError& error, size_t kept) {
  std::string text;
  // Every byte of the quoted text is at least one byte of UTF-8: room for that much
  // at once; text beyond ASCII grows it.
  if (kept == std::string::npos) text.reserve(error.message().size());
  ForEachFailureTextPiece(
      error, [&](std::string_view piece) { text.append(piece); }, kept);
  return text;
}

void ForEachErrorBoxTextPiece(const CarError& error,
                              const std::function<void(std::string_view)>& take) {
  char last = '\0';
  ForEachFailureTextPiece(error, [&](std::string_view piece) {
    if (piece.empty()) return;
    take(piece);
    last = piece.back();
  });
  // Every byte of a character beyond ASCII is 0x80 or more, so the last byte tells
  // whether the last character sorts after ".". A NUL never does.
  if (ErrorBoxAddsPeriod(static_cast<unsigned char>(last))) take(".");
}

std::string ErrorBoxTextUtf8(const CarError& error) {
  std::string text;
  text.reserve(error.message().size() + 1);
  ForEachErrorBoxTextPiece(error, [&](std::string_view piece) { text.append(piece); });
  return text;
}

}  // namespace qv
