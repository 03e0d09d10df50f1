// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs.h"

class QWidget;

namespace qv {

// The program's dialogs: Qt's message boxes and the platform's file dialogs
// (file_dialog.h).
class QtDialogs : public Dialogs {
 public:
  // The file dialogs belong to `owner` (the main window): they stay above it and
  // open on its screen.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void Information(const QString& title, const QString& text) override;
  void Error(const QString& title, const QString& text) override;
  std::optional<QString> OpenFile(const FileDialogSettings& dialog) override;
  std::optional<QString> SaveFile(const FileDialogSettings& dialog) override;
  Answer Ask(const QString& title, const Question& question) override;

 private:
  QWidget* owner_ = nullptr;
};

}  // namespace qv
