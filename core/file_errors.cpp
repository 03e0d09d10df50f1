// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_errors.h"

namespace qv {
namespace {

// Each note's sentence is split around the quoted name, so Sentence only has to put the name
// between the two halves.
struct NoteText {
  FileNote note;
  const char* before;  // the sentence up to the quoted name
  const char* after;   // and after it
};

constexpr NoteText kNoteTexts[] = {
    {FileNote::kLockedElsewhere, "Another program keeps '", "' locked; try again when it is done"},
    {FileNote::kNoReader, "No program reads from '", "'; start the reader first"},
    {FileNote::kFolderNotSynced, "The new car is in '",
     "', but its folder could not be flushed to disk: it may not survive a power cut"},
    {FileNote::kNotPutBack, "The old car could not be put back: '",
     "' may hold parts of both cars"},
    {FileNote::kTemporaryLeft, "The temporary file '", "' could not be removed"},
    {FileNote::kNoRoomForOldCar, "There is no room to keep the old car while '",
     "' is saved in place; nothing was changed"},
    {FileNote::kOldCarAside, "The old car could not be put back; it is kept as '", "'"},
};

// A linear scan of the table; a note with no row gives just the name. For example, kNoReader with
// "out" gives "No program reads from 'out'; start the reader first".
std::string Sentence(FileNote note, const std::string& name) {
  for (const auto& row : kNoteTexts) {
    if (row.note == note) return std::string(row.before) + name + row.after;
  }
  return name;
}

}  // namespace

std::string NotedFileErrorMessage(int error, const std::string& path, FileNote note,
                                  const std::string& name) {
  // The table's message and the note's sentence are joined by ". ", as in "Datei nicht gefunden.
  // The temporary file 't' could not be removed".
  return FileErrorMessage(error, path) + ". " + Sentence(note, name);
}

void ThrowFileError(int error, const std::string& path, FileNote note, const std::string& name) {
  throw CarError(NotedFileErrorMessage(error, path, note, name), error);
}

CarError WithFileNote(const CarError& failure, FileNote note, const std::string& name) {
  // The failure's systemError is kept, so the error number survives the added note.
  return CarError(failure.message() + ". " + Sentence(note, name), failure.systemError());
}

}  // namespace qv
