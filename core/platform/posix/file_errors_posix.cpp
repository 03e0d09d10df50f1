// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "car_error.h"
#include "file_errors.h"

namespace qv {
namespace {

// ENOENT means either that the file itself is missing or that a folder on the way
// to it is; the user is told which by looking at the folder part of the path.
bool ParentFolderExists(const std::string& path) {
  const auto slash = path.rfind('/');
  std::string parent;
  if (slash == std::string::npos) {
    parent = ".";
  } else if (slash == 0) {
    parent = "/";
  } else {
    parent = path.substr(0, slash);
  }
  struct stat st;
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct ErrorText {
  int error;
  const char* message;
};

constexpr ErrorText kErrorTexts[] = {
    {ENOTDIR, "Ungültiger Dateiname"},      {EMFILE, "Zu viele geöffnete Dateien"},
    {ENFILE, "Zu viele geöffnete Dateien"}, {EACCES, "Dateizugriff verweigert"},
    {EPERM, "Dateizugriff verweigert"},     {EISDIR, "Dateizugriff verweigert"},
    {EROFS, "Dateizugriff verweigert"},
};

}  // namespace

std::string FileErrorMessage(int error, const std::string& path) {
  if (error == ENOENT) {
    return ParentFolderExists(path) ? "Datei nicht gefunden" : "Ungültiger Dateiname";
  }
  for (const auto& row : kErrorTexts) {
    if (row.error == error) return row.message;
  }
  return "E/A-Fehler " + std::to_string(error);
}

void ThrowFileError(int error, const std::string& path) {
  throw CarError(FileErrorMessage(error, path), error);
}

std::string SystemErrorWords(int error) { return std::strerror(error); }

}  // namespace qv
