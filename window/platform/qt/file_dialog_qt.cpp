// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "file_dialog.h"
#include "window_placement.h"

namespace qv {
namespace {

// Places a file dialog as it is shown, when its size is settled: centred across
// the owner's screen with a third of the free height above it. Qt would centre it
// on the owner instead.
class PlaceWhenShown : public QObject {
 public:
  PlaceWhenShown(QWidget& dialog, const QWidget* owner) : owner_(owner) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto& dialog = static_cast<QWidget&>(*watched);
      const QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
      if (screen) dialog.move(DialogPosition(screen->geometry(), OuterSize(dialog)));
    }
    return false;
  }

 private:
  const QWidget* owner_;
};

}  // namespace

std::optional<QString> RunFileDialog(const FileDialogSettings& settings, FileDialogKind kind,
                                     QWidget* owner) {
  QFileDialog dialog(owner, settings.title, settings.folder, kCarFileFilter);
  const PlaceWhenShown placer(dialog, owner);
  // Qt's own dialog honours every option below on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(kind == FileDialogKind::kSave ? QFileDialog::AcceptSave
                                                     : QFileDialog::AcceptOpen);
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

}  // namespace qv
