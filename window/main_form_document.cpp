// What keeps a user's work: the car's unchanged state and the "[*]" mark, the
// question before changes are thrown away, the file the car belongs to and the
// questions before a save replaces a file, and the command keys.
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QRadioButton>
#include <QShortcut>
#include <QTextDocument>

#include "base_cars.h"
#include "car_file.h"
#include "car_text_box.h"
#include "car_text_field.h"
#include "file_system_path.h"
#include "main_form.h"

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

void TForm1::SetBaseline() {
  baseline_.car = ReadState().car;
  baseline_.fieldHolds.clear();
  for (const auto& [member, edit] : textEdits_) baseline_.fieldHolds.push_back(edit->HoldCount());
  baseline_.descriptionHolds = memoDescription_->HoldCount();
  ScheduleModifiedMark();
}

void TForm1::LeavePassAfterLoad() {
  try {
    LeavePass();
  } catch (...) {
    SetBaseline();
    throw;
  }
  SetBaseline();
}

// Compared control by control, so that a held text is never copied: a loaded
// description of 100 MB costs nothing here while it is held.
bool TForm1::ShowsCar(const Baseline& baseline) const {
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
  return Shows(*memoDescription_, baseline.descriptionHolds, baseline.car.Description,
               [this] { return ReadDescription(); });
}

bool TForm1::IsModified() const { return !ShowsCar(baseline_); }

void TForm1::WireModifiedMark() {
  for (const auto& [member, edit] : textEdits_) {
    connect(edit, &QLineEdit::textChanged, this, &TForm1::ScheduleModifiedMark);
    connect(edit, &CarTextField::holdChanged, this, &TForm1::ScheduleModifiedMark);
  }
  for (const auto& [flag, box] : antislide_) {
    connect(box, &QCheckBox::toggled, this, &TForm1::ScheduleModifiedMark);
  }
  connect(memoDescription_->document(), &QTextDocument::contentsChanged, this,
          &TForm1::ScheduleModifiedMark);
  connect(memoDescription_, &CarTextBox::holdChanged, this, &TForm1::ScheduleModifiedMark);
}

// Once the event in progress is handled: a paste, a load or a drag changes many
// controls, and the car is compared once for all of them.
void TForm1::ScheduleModifiedMark() {
  if (markQueued_) return;
  markQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        markQueued_ = false;
        setWindowModified(IsModified());
      },
      Qt::QueuedConnection);
}

bool TForm1::MayDiscardChanges() {
  if (!IsModified()) return true;
  const Question question{Question::Kind::kUnsaved,
                          QStringLiteral("Do you want to save the changes to this car?"),
                          QStringLiteral("If you don't save them, they are lost.")};
  switch (dialogs_.Ask(title_, question)) {
    case Answer::kSave:
      return SaveCar();
    case Answer::kDiscard:
      return true;
    default:
      return false;
  }
}

bool TForm1::IsCarFile(const QString& path) const {
  if (!carFile_) return false;
  if (QFileInfo(path) == QFileInfo(carFile_->path)) return true;
  // Another spelling of the same file: a link, another case on Windows.
  const std::optional<FileFacts> facts = LookAtFile(FileSystemPath(path));
  return facts && carFile_->stamp && SameFile(facts->stamp, *carFile_->stamp);
}

void TForm1::RememberCarFile(const QString& path, std::optional<FileStamp> stamp) {
  carFile_ = CarFile{path, std::move(stamp)};
}

std::optional<QString> TForm1::ChooseSaveTarget() {
  for (;;) {
    const std::optional<QString> path = dialogs_.SaveFile(SaveDialog_Car);
    if (!path) return std::nullopt;
    if (IsCarFile(*path)) {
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
    SaveDialog_Car.fileName = *path;
  }
}

bool TForm1::SaveCar() {
  // A held name is too long for any file name and the notice is none: nothing is
  // proposed then.
  SaveDialog_Car.fileName =
      editName_->IsHeld() ? QString() : editName_->text() + QStringLiteral(".car");
  const std::optional<QString> path = ChooseSaveTarget();
  if (!path) return false;
  const std::string target = FileSystemPath(*path);
  WriteCarFile(ReadState().car, target);
  RememberCarFile(*path, TakeFileStamp(target));
  SetBaseline();
  // Names the file actually written, which need not be the proposed one.
  Inform(QStringLiteral("You have saved ") + FileNameOf(*path) + QStringLiteral(" succesfully!"));
  return true;
}

void TForm1::LeaveFocusedField() {
  for (int i = 0; i < kParameterCount; ++i) {
    if (parameterEdits_[i]->hasFocus()) EditExit(kParameters[i].id);
  }
}

void TForm1::WireShortcuts() {
  static constexpr struct {
    QKeySequence::StandardKey key;
    void (TForm1::*command)();
  } kKeys[] = {
      {QKeySequence::Save, &TForm1::Button_SaveClick},
      {QKeySequence::Open, &TForm1::OpenOtherCar},
      {QKeySequence::Quit, &TForm1::Button_ExitClick},
  };
  for (const auto& [key, command] : kKeys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, [this, command = command] {
      Guarded([&] {
        LeaveFocusedField();
        (this->*command)();
      });
    });
  }
}

void TForm1::OpenOtherCar() {
  radioGroupCar_->button(kBaseCarCount)->setChecked(true);
  Button_LoadClick();
}

}  // namespace qv
