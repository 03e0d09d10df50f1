#pragma once

#include "dialogs.h"

namespace qv {

// The program's dialogs: Qt's message boxes and its own (non-native) file dialogs.
class QtDialogs : public Dialogs {
 public:
  void Information(const QString& title, const QString& text) override;
  void Error(const QString& title, const QString& text) override;
  std::optional<QString> OpenFile(const FileDialogSettings& dialog) override;
  std::optional<QString> SaveFile(const FileDialogSettings& dialog) override;
};

}  // namespace qv
