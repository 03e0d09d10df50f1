#include <windows.h>

#include "car_error.h"
#include "file_errors.h"

namespace qv {
namespace {

struct ErrorText {
  DWORD error;
  const char* message;
};

// Windows' own numbers; a full disk (112), a file another program holds open (32) and
// every other error show their number.
constexpr ErrorText kErrorTexts[] = {
    {ERROR_FILE_NOT_FOUND, "Datei nicht gefunden"},
    {ERROR_PATH_NOT_FOUND, "Ungültiger Dateiname"},
    {ERROR_TOO_MANY_OPEN_FILES, "Zu viele geöffnete Dateien"},
    {ERROR_ACCESS_DENIED, "Dateizugriff verweigert"},
};

}  // namespace

std::string FileErrorMessage(int error, const std::string&) {
  for (const auto& row : kErrorTexts) {
    if (static_cast<int>(row.error) == error) return row.message;
  }
  return "E/A-Fehler " + std::to_string(error);
}

void ThrowFileError(int error, const std::string& path) {
  throw CarError(FileErrorMessage(error, path), error);
}

}  // namespace qv
