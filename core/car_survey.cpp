// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_survey.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "car_error.h"
#include "car_file_line_reader.h"
#include "car_format.h"
#include "car_read_observer.h"

namespace qv {
namespace {

constexpr size_t kLineTestCount = std::size(kLineTests);

// A quoted line longer than this is cut, so that a note about a line of many megabytes
// stays a line.
constexpr size_t kQuotedLineMost = 60;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

// One letter too many, too few or another, or two neighbours swapped, in any case:
// the slips of a hand-edited key ("gripp", "grp", "gird").
bool OneSlipApart(std::string_view word, std::string_view key) {
  if (word.size() + 1 < key.size() || word.size() > key.size() + 1) return false;
  size_t front = 0;
  while (front < word.size() && front < key.size() && Lower(word[front]) == Lower(key[front])) {
    ++front;
  }
  const auto sameFrom = [](std::string_view a, std::string_view b) {
    return EqualIgnoringCase(a, b);
  };
  const std::string_view w = word.substr(front), k = key.substr(front);
  if (w.size() == k.size()) {
    if (w.empty()) return true;
    if (sameFrom(w.substr(1), k.substr(1))) return true;  // another letter
    return w.size() >= 2 && Lower(w[0]) == Lower(k[1]) && Lower(w[1]) == Lower(k[0]) &&
           sameFrom(w.substr(2), k.substr(2));  // neighbours swapped
  }
  if (w.size() > k.size()) return sameFrom(w.substr(1), k);  // a letter too many
  return sameFrom(w, k.substr(1));                           // a letter too few
}

// The reader's test whose key `word` looks like, or kLineTestCount. Only a word that
// stands indented, where a key's two blanks would be, is taken for a slip of a letter;
// at the start of a line it must be a key word itself in another case ("car", "end").
size_t ResembledTest(std::string_view word, bool indented) {
  for (size_t i = 0; i < kLineTestCount; ++i) {
    if (EqualIgnoringCase(word, KeyName(kLineTests[i].key))) return i;
  }
  if (!indented || word.size() < 4) return kLineTestCount;
  for (size_t i = 0; i < kLineTestCount; ++i) {
    if (OneSlipApart(word, KeyName(kLineTests[i].key))) return i;
  }
  return kLineTestCount;
}

std::string Quoted(std::string_view line) {
  if (line.size() <= kQuotedLineMost) return "\"" + std::string(line) + "\"";
  return "\"" + std::string(line.substr(0, kQuotedLineMost - 3)) + "...\"";
}

// What a line holds that the reader skips by design: nothing, blanks, a comment.
bool SkippedByDesign(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  return line.empty() || line.starts_with('#');
}

// Follows the reader's pass over a file and notes what it took and passed over.
class Survey : public CarReadObserver {
 public:
  explicit Survey(const std::string& path) : lines_(path) {}

  CarSurvey Run() {
    bool ended = false;
    try {
      ended = FollowCarRead(lines_, *this);
    } catch (const CarError&) {
      if (!failed_) throw;  // the file, not a key's text
    }
    if (ended) {
      NoteTextAfterEnd();
    } else if (!failed_ && result_.carLines) {
      Note(lines_.number(), "no \"End\" line: the car is read to the end of the file");
    }
    Finish();
    return std::move(result_);
  }

 private:
  // The file is a car; a key seen a second time is noted once.
  void Took(long line, size_t test) override {
    result_.carLines = true;
    lastLine_[test] = line;
    if (firstLine_[test] == 0) {
      firstLine_[test] = line;
    } else if (!notedTwice_[test]) {
      notedTwice_[test] = true;
      Note(line, "a second \"" + std::string(KeyName(kLineTests[test].key)) +
                     "\" line (the first is line " + std::to_string(firstLine_[test]) +
                     "); the later one counts");
    }
  }

  void TookDescription(long line, int32_t count, int32_t taken) override {
    if (taken < count) {
      Note(line, "the description count " + std::to_string(count) +
                     " runs past the end of the file (" + std::to_string(taken) +
                     (taken == 1 ? " line follows)" : " lines follow)"));
    }
  }

  void PassedOver(long line, std::string_view text) override {
    NoteAuthor(text);
    NotePassedOver(line, text);
  }

  void Refused(long line, size_t test) override {
    failed_ = true;
    result_.failedLine = line;
    result_.failedKey = KeyName(kLineTests[test].key);
  }

  void Note(long line, std::string text, std::string key = {}) {
    result_.notes.push_back({line, std::move(text), std::move(key)});
  }

  // Indented, the line stood where a key line goes and its value is lost; at the start
  // of the line only a key word in another case is one.
  void NotePassedOver(long number, std::string_view line) {
    if (SkippedByDesign(line)) return;
    std::string_view rest = line;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    const bool indented = rest.size() < line.size();
    const std::string_view word =
        rest.substr(0, std::find_if(rest.begin(), rest.end(), IsBlank) - rest.begin());
    const size_t test = ResembledTest(word, indented);
    if (!indented && test == kLineTestCount) return;
    Note(number, Quoted(line) + " is no key of the car format",
         test == kLineTestCount ? std::string() : std::string(KeyName(kLineTests[test].key)));
  }

  void NoteAuthor(std::string_view line) {
    if (!result_.author && line.starts_with(kAuthorPrefix)) {
      result_.author = line.substr(kAuthorPrefix.size());
    }
  }

  // The reader stops at "End"; what follows is lost to it, a second car included.
  void NoteTextAfterEnd() {
    while (!lines_.AtEnd()) {
      lines_.Read(buffer_);
      if (SkippedByDesign(buffer_)) continue;
      const long number = lines_.number();
      if (std::string_view(buffer_).starts_with(kCarKey)) {
        Note(number, "a second car begins after \"End\"; the reader stops at \"End\"");
      } else {
        Note(number, Quoted(buffer_) + " after \"End\" is not read");
      }
      return;
    }
  }

  void Finish() {
    for (size_t i = 0; i < kLineTestCount; ++i) {
      if (lastLine_[i] != 0)
        result_.keyLines.emplace_back(KeyName(kLineTests[i].key), lastLine_[i]);
    }
    for (SurveyNote& note : result_.notes) {
      if (!note.key.empty()) note.keyRead = result_.LineOfKey(note.key) != 0;
    }
  }

  CarFileLineReader lines_;
  std::string buffer_;
  CarSurvey result_;
  bool failed_ = false;
  long firstLine_[kLineTestCount] = {};
  long lastLine_[kLineTestCount] = {};
  bool notedTwice_[kLineTestCount] = {};
};

}  // namespace

long CarSurvey::LineOfKey(std::string_view key) const {
  for (const auto& [name, line] : keyLines) {
    if (name == key) return line;
  }
  return 0;
}

CarSurvey SurveyCarFile(const std::string& path) { return Survey(path).Run(); }

}  // namespace qv
