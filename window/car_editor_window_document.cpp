// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps a user's work: the car's unchanged state and the "[*]" mark, the
// question before changes are thrown away, the file the car belongs to and the
// questions before a save replaces a file, and the command keys.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTextDocument>

#include "car_editor_window.h"
#include "car_file.h"
#include "car_text_box.h"
#include "car_text_field.h"
#include "file_system_path.h"
#include "ui_car_editor_window.h"

namespace qv {
namespace {

// What a text control shows is what `held` or `text` says: a held text is unchanged
// while its hold count is; a shown one is compared as the car holds it.
template <class Control, class Text, class Read>
bool Shows(const Control& control, unsigned holdsThen, const Text& text, Read read) {
  if (control.IsHeld()) return control.HoldCount() == holdsThen;
  return read() == text;
}

}  // namespace

void CarEditorWindow::setBaseline() {
  baseline_.car = readState().car;
  baseline_.fieldHolds.clear();
  for (const auto& [member, edit] : textEdits_) baseline_.fieldHolds.push_back(edit->HoldCount());
  baseline_.descriptionHolds = ui_->Memo_Description->HoldCount();
  scheduleModifiedMark();
}

void CarEditorWindow::applyFieldsAfterLoad() {
  try {
    applyEveryField();
  } catch (...) {
    setBaseline();
    throw;
  }
  setBaseline();
}

// Compared control by control, so that a held text is never copied: a loaded
// description of 100 MB costs nothing here while it is held.
bool CarEditorWindow::showsCar(const Baseline& baseline) const {
  for (size_t i = 0; i < textEdits_.size(); ++i) {
    const auto& [member, edit] = textEdits_[i];
    if (!Shows(*edit, baseline.fieldHolds[i], baseline.car.*member,
               [edit = edit] { return edit->CarText(); })) {
      return false;
    }
  }
  for (const auto& [flag, box] : antislide_) {
    if (box->isChecked() != baseline.car.*flag) return false;
  }
  return Shows(*ui_->Memo_Description, baseline.descriptionHolds, baseline.car.Description,
               [this] { return readDescription(); });
}

bool CarEditorWindow::isModified() const { return !showsCar(baseline_); }

void CarEditorWindow::wireModifiedMark() {
  for (const auto& [member, edit] : textEdits_) {
    connect(edit, &QLineEdit::textChanged, this, &CarEditorWindow::scheduleModifiedMark);
    connect(edit, &CarTextField::holdChanged, this, &CarEditorWindow::scheduleModifiedMark);
  }
  for (const auto& [flag, box] : antislide_) {
    connect(box, &QCheckBox::toggled, this, &CarEditorWindow::scheduleModifiedMark);
  }
  connect(ui_->Memo_Description->document(), &QTextDocument::contentsChanged, this,
          &CarEditorWindow::scheduleModifiedMark);
  connect(ui_->Memo_Description, &CarTextBox::holdChanged, this,
          &CarEditorWindow::scheduleModifiedMark);
}

// Once the event in progress is handled: a paste, a load or a drag changes many
// controls, and the car is compared once for all of them.
void CarEditorWindow::scheduleModifiedMark() {
  if (markQueued_) return;
  markQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        markQueued_ = false;
        setWindowModified(isModified());
      },
      Qt::QueuedConnection);
}

bool CarEditorWindow::mayDiscardChanges() {
  if (!isModified()) return true;
  const Question question{Question::Kind::kUnsaved,
                          QStringLiteral("Do you want to save the changes to this car?"),
                          QStringLiteral("If you don't save them, they are lost.")};
  switch (dialogs_.Ask(title_, question)) {
    case Answer::kSave:
      return saveToChosenFile();
    case Answer::kDiscard:
      return true;
    default:
      return false;
  }
}

bool CarEditorWindow::isCarFile(const QString& path) const {
  if (!carFile_) return false;
  if (QFileInfo(path) == QFileInfo(carFile_->path)) return true;
  // Another spelling of the same file: a link, another case on Windows.
  const std::optional<FileFacts> facts = LookAtFile(FileSystemPath(path));
  return facts && carFile_->stamp && SameFile(facts->stamp, *carFile_->stamp);
}

void CarEditorWindow::rememberCarFile(const QString& path, std::optional<FileStamp> stamp) {
  carFile_ = CarFile{path, std::move(stamp)};
}

std::optional<QString> CarEditorWindow::chooseSaveTarget() {
  for (;;) {
    const std::optional<QString> path = dialogs_.SaveFile(saveDialog_);
    if (!path) return std::nullopt;
    if (isCarFile(*path)) {
      // Its own file is saved over without a word, unless another program has
      // written it since.
      if (!carFile_->stamp ||
          CompareFileStamp(FileSystemPath(*path), *carFile_->stamp) != FileChange::kChanged) {
        return path;
      }
      const Question changed{
          Question::Kind::kChangedOnDisk,
          QStringLiteral("%1 has been changed by another program since this car was loaded "
                         "from it or saved to it.")
              .arg(*path),
          QStringLiteral("Replace it with this car? What the other program wrote is then lost.")};
      if (dialogs_.Ask(title_, changed) == Answer::kReplace) return path;
      return std::nullopt;
    }
    const QFileInfo target(*path);
    if (!target.exists() || target.isDir()) return path;
    // QFileDialog's own words, in its translation where one is loaded.
    const Question overwrite{
        Question::Kind::kOverwrite,
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(target.fileName()),
        QString()};
    if (dialogs_.Ask(title_, overwrite) == Answer::kReplace) return path;
    // No: back to the dialog, where Qt's own question would have left the user.
    saveDialog_.fileName = *path;
  }
}

bool CarEditorWindow::saveToChosenFile() {
  // A held name is too long for any file name and the notice is none: nothing is
  // proposed then.
  saveDialog_.fileName =
      ui_->Edit_Name->IsHeld() ? QString() : ui_->Edit_Name->text() + QStringLiteral(".car");
  const std::optional<QString> path = chooseSaveTarget();
  if (!path) return false;
  const std::string target = FileSystemPath(*path);
  WriteCarFile(readState().car, target);
  rememberCarFile(*path, TakeFileStamp(target));
  setBaseline();
  // Names the file actually written, which need not be the proposed one.
  inform(QStringLiteral("You have saved ") + FileNameOf(*path) + QStringLiteral(" succesfully!"));
  return true;
}

void CarEditorWindow::leaveFocusedField() {
  for (Parameter p : kAllParameters) {
    if (parameterEdits_[static_cast<int>(p)]->hasFocus()) applyField(p);
  }
}

void CarEditorWindow::wireShortcuts() {
  static constexpr struct {
    QKeySequence::StandardKey key;
    void (CarEditorWindow::*command)();
  } kKeys[] = {
      {QKeySequence::Save, &CarEditorWindow::saveCar},
      {QKeySequence::Open, &CarEditorWindow::openOtherCar},
      {QKeySequence::Quit, &CarEditorWindow::exitEditor},
  };
  for (const auto& [key, command] : kKeys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, [this, command = command] {
      if (guarded([this] { leaveFocusedField(); })) (this->*command)();
    });
  }
}

}  // namespace qv
