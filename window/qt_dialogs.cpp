#include "qt_dialogs.h"

#include <QMessageBox>

#include "file_dialog.h"
#include "message_text.h"

namespace qv {
namespace {

void ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
  // No parent: the box is centred on the screen and modal for the whole program.
  const QString shown = ShownMessage(text);
  QMessageBox box(icon, title, shown, QMessageBox::Ok);
  // A field's text is shown as it is, never read as markup.
  box.setTextFormat(Qt::PlainText);
  // A screen reader names a box by its caption and only then reads the text; the
  // caption is the same on every box, the text is the news.
  box.setAccessibleName(shown + u'\n' + title);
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
