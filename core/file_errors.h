#pragma once

#include <string>

namespace qv {

// The message the user sees for a failed file operation, by errno:
// "Datei nicht gefunden", "Ungültiger Dateiname", "Zu viele geöffnete Dateien",
// "Dateizugriff verweigert" or "E/A-Fehler <errno>".
// `path` lets ENOENT tell a missing file from a missing folder on the way to it.
std::string FileErrorMessage(int error, const std::string& path);
[[noreturn]] void ThrowFileError(int error, const std::string& path);

}  // namespace qv
