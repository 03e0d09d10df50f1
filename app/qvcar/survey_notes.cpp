// SPDX-License-Identifier: GPL-3.0-or-later
#include "survey_notes.h"

#include <string_view>

#include "car_format.h"
#include "editor_state.h"
#include "terminal_output.h"
#include "windows_1252.h"

namespace qv::cli {
namespace {

// What a passed-over key line leaves its field with, when no other line sets it.
std::string WhatStays(std::string_view key) {
  const CarDefinition& start = StartState().car;
  const std::string starter = start.Name + "'s";
  if (key == "End") return "; the reading goes on past it";
  if (key == "antislide") return "; the antislide flags stay off";
  // Car has no line test of its own, so it maps straight to Name; for any other key, the last line
  // test that has a value member and a matching indented key wins.
  std::string CarDefinition::*member = key == "Car" ? &CarDefinition::Name : nullptr;
  // Line tests hold their keys indented and followed by a space, so the key grip is looked up as "
  // grip ".
  const std::string indentedKey = "  " + std::string(key) + " ";
  for (const LineTest& test : kLineTests) {
    if (test.value != nullptr && test.key == indentedKey) member = test.value;
  }
  std::string text = "; " + std::string(key == "Car" ? "the name" : key) + " keeps " + starter;
  // When no line test gives a member, the note ends at the starting car's name with "'s" and no
  // value after it.
  if (member != nullptr) {
    text += ' ';
    AppendCp1252AsUtf8(text, start.*member);
  }
  return text;
}

}  // namespace

std::string NoteUtf8(const SurveyNote& note) {
  std::string text = "line " + std::to_string(note.line) + ": ";
  AppendCp1252AsUtf8(text, note.text);
  // A key that another line of the file did read needs no word on what stays.
  if (!note.key.empty() && !note.keyRead) text += WhatStays(note.key);
  return text;
}

void PrintWarnings(std::string_view shown, const std::vector<SurveyNote>& notes) {
  for (const SurveyNote& note : notes) {
    PrintError(std::string(shown) + ": warning: " + Utf8ForTerminal(NoteUtf8(note)) + "\n");
  }
}

}  // namespace qv::cli
