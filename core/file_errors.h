#pragma once

#include <string>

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

}  // namespace qv
