#include "qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace qv {
namespace {

void ShowMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
  // No parent: the box is centred on the screen and modal for the whole program.
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

std::optional<QString> RunFileDialog(const FileDialogSettings& settings,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(nullptr, settings.title, settings.folder, kCarFileFilter);
  // Qt's own dialog honours every option below on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(mode);
  // AnyFile lets the open dialog return a typed name that does not exist.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setSizeGripEnabled(true);
  if (!settings.fileName.isEmpty()) {
    // A bare name lands in the initial folder; a full path brings its own.
    const QFileInfo offered(settings.fileName);
    if (offered.isAbsolute()) dialog.setDirectory(offered.absolutePath());
    dialog.selectFile(offered.isAbsolute() ? offered.fileName() : settings.fileName);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(chosen.first());
}

}  // namespace

void QtDialogs::Information(const QString& title, const QString& text) {
  ShowMessage(QMessageBox::NoIcon, title, text);
}

void QtDialogs::Error(const QString& title, const QString& text) {
  ShowMessage(QMessageBox::Critical, title, text);
}

std::optional<QString> QtDialogs::OpenFile(const FileDialogSettings& dialog) {
  return RunFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogSettings& dialog) {
  return RunFileDialog(dialog, QFileDialog::AcceptSave);
}

}  // namespace qv
