// SPDX-License-Identifier: GPL-3.0-or-later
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

// A question the window asks before work could be lost. Each kind has its own
// buttons:
// - kUnsaved: Qt's standard question, Save, Discard and Cancel (the car has changes
//   that a load or the end of the program would throw away);
// - kChangedOnDisk: Replace and Cancel (the car's own file was changed by another
//   program since it was loaded or saved);
// - kOverwrite: Qt's overwrite question of its save dialog, Yes (replace) and No
//   (another file of the chosen name exists).
struct Question {
  enum class Kind { kUnsaved, kChangedOnDisk, kOverwrite };
  Kind kind;
  QString text;
  QString informative;  // a second paragraph, may be empty
};
// kSave and kDiscard answer kUnsaved, kReplace the other two; kCancel any of them
// (also Esc and the box's close button).
enum class Answer { kSave, kDiscard, kReplace, kCancel };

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
  // asks about an existing file, checks that the file exists or adds an extension:
  // the window asks itself, after the dialog, where it must (Question).
  virtual std::optional<QString> OpenFile(const FileDialogSettings& dialog) = 0;
  virtual std::optional<QString> SaveFile(const FileDialogSettings& dialog) = 0;
  // A question with a warning icon; Cancel (or No) is the safe answer.
  virtual Answer Ask(const QString& title, const Question& question) = 0;
};

// The one filter of both file dialogs.
inline const QString kCarFileFilter = QStringLiteral("Quorvex Car File (*.car)");

}  // namespace qv
