// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "car_error.h"

namespace qv {

// The message the user sees for a failed file operation, by the system's error number
// (errno on POSIX, GetLastError on Windows): "Datei nicht gefunden", "Ungültiger
// Dateiname", "Zu viele geöffnete Dateien", "Dateizugriff verweigert" or
// "E/A-Fehler <number>". On POSIX `path` lets ENOENT tell a missing file from a
// missing folder on the way to it; Windows tells them apart itself (2 and 3).
std::string FileErrorMessage(int error, const std::string& path);
// Throws CarError with that message, carrying `error` as its systemError().
[[noreturn]] void ThrowFileError(int error, const std::string& path);
// The system's own words for `error`, in UTF-8 ("No space left on device"): strerror
// on POSIX, FormatMessage on Windows, whose numbers mean other things than errno's.
std::string SystemErrorWords(int error);

// What a save or a load adds to the table's message where the table alone would
// mislead or leave the user guessing what became of the file.
enum class FileNote {
  kLockedElsewhere,  // another program held the file locked for longer than a load waits
  kNoReader,         // a pipe that no program reads from
  kFolderNotSynced,  // the new car is in place, only the folder's flush failed
  kNotPutBack,       // an in-place save failed and the old bytes could not be put back
  kTemporaryLeft,    // a temporary file of the save could not be removed
  kNoRoomForOldCar,  // an in-place save found no place to keep the old bytes
  kOldCarAside,      // a replace failed half way: the old car is only under another name
};
// The table's message for `error`, then the note's sentence naming `name`.
std::string NotedFileErrorMessage(int error, const std::string& path, FileNote note,
                                  const std::string& name);
[[noreturn]] void ThrowFileError(int error, const std::string& path, FileNote note,
                                 const std::string& name);
// `failure` (a file error) with the note's sentence added.
CarError WithFileNote(const CarError& failure, FileNote note, const std::string& name);

}  // namespace qv
