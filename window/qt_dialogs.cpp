#include "qt_dialogs.h"

#include <QMessageBox>

#include "file_dialog.h"
#include "message_text.h"

namespace qv {
namespace {

void ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
  // No parent: the box is centred on the screen and modal for the whole program.
  QMessageBox box(icon, title, ShownMessage(text), QMessageBox::Ok);
  // A field's text is shown as it is, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace

void QtDialogs::Information(const QString& title, const QString& text) {
  ShowMessage(QMessageBox::NoIcon, title, text);
}

void QtDialogs::Error(const QString& title, const QString& text) {
  ShowMessage(QMessageBox::Critical, title, text);
}

std::optional<QString> QtDialogs::OpenFile(const FileDialogSettings& dialog) {
  return RunFileDialog(dialog, FileDialogKind::kOpen, owner_);
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogSettings& dialog) {
  return RunFileDialog(dialog, FileDialogKind::kSave, owner_);
}

}  // namespace qv
