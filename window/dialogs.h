#pragma once

#include <QString>
#include <optional>

namespace qv {

// What a file dialog is opened with. The window keeps one of these per dialog:
// the open dialog remembers the file confirmed last, the save dialog's name is
// preset before every use.
struct FileDialogSettings {
  QString title;
  QString folder;    // initial folder; empty until the start-up has set it
  QString fileName;  // offered file name, may carry a folder
};

// Every modal step of the window goes through this, so tests can answer the
// dialogs from a script and see the messages.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message with one OK button and no icon.
  virtual void Information(const QString& title, const QString& text) = 0;
  // A message with the stop icon and one OK button.
  virtual void Error(const QString& title, const QString& text) = 0;
  // The chosen full path, or nothing when the user cancelled. Neither dialog
  // asks about an existing file, checks that the file exists or adds an extension.
  virtual std::optional<QString> OpenFile(const FileDialogSettings& dialog) = 0;
  virtual std::optional<QString> SaveFile(const FileDialogSettings& dialog) = 0;
};

// The one filter of both file dialogs.
inline const QString kCarFileFilter = QStringLiteral("Quorvex Car File (*.car)");

}  // namespace qv
