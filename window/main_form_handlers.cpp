#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <filesystem>
#include <system_error>

#include "accessible_announcer.h"
#include "base_cars.h"
#include "car_file.h"
#include "car_text_field.h"
#include "main_form.h"
#include "track_bar.h"

namespace qv {
namespace {

constexpr int kOtherCar = kBaseCarCount;  // the choice after the base cars

std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

void TForm1::FormCreate() {
  Button_LoadClick();
  // Below the working directory the program was started in, not beside the
  // program file. A folder that cannot be made is passed over without a word;
  // so is a working directory that no longer exists (the dialogs then start
  // wherever Qt starts them).
  std::error_code failed;
  const std::filesystem::path workingDirectory = std::filesystem::current_path(failed);
  if (failed) return;
  const std::string carsFolder = workingDirectory.string() + "/Cars";
  std::filesystem::create_directories(carsFolder, failed);
  OpenDialog_Car.folder = QFile::decodeName(carsFolder.c_str());
  SaveDialog_Car.folder = OpenDialog_Car.folder;
}

void TForm1::Button_LoadClick() {
  const int choice = radioGroupCar_->checkedId();
  if (choice >= 0 && choice < kBaseCarCount) {
    RunOnControls(ReadState(), [choice](EditorState& s) { ApplyBaseCar(s.car, choice); });
    // The window shows no message here; a screen reader still tells the user.
    Announce(*this, radioGroupCar_->button(choice)->text() + QStringLiteral(" loaded"));
    LeavePass();
  } else if (choice == kOtherCar) {
    LoadOtherCar();
    // Also after a cancelled dialog: the fields are applied again as they stand.
    LeavePass();
  }
}

void TForm1::LoadOtherCar() {
  const std::optional<QString> path = dialogs_.OpenFile(OpenDialog_Car);
  if (path) LoadCarFile(*path);
}

void TForm1::LoadCarFile(const QString& path) {
  OpenDialog_Car.fileName = path;
  Inform(QStringLiteral("Program is trying to load now...") + path);
  RunOnControls(ReadState(), [&](EditorState& s) { ReadCarFile(s.car, FileSystemPath(path)); });
  Inform(QStringLiteral("You have loaded ") + FileNameOf(path) + QStringLiteral(" succesfully!"));
}

void TForm1::OpenCarFile(const QString& path) {
  radioGroupCar_->button(kOtherCar)->setChecked(true);
  // The full path, as the open dialog would return it.
  const QString full =
      QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
  Guarded([&] {
    LoadCarFile(full);
    LeavePass();
  });
}

void TForm1::Button_SaveClick() {
  // A held name is too long for any file name and the notice is none: nothing is
  // proposed then.
  SaveDialog_Car.fileName =
      editName_->IsHeld() ? QString() : editName_->text() + QStringLiteral(".car");
  const std::optional<QString> path = dialogs_.SaveFile(SaveDialog_Car);
  if (!path) return;
  WriteCarFile(ReadState().car, FileSystemPath(*path));
  // Names the file actually written, which need not be the proposed one.
  Inform(QStringLiteral("You have saved ") + FileNameOf(*path) + QStringLiteral(" succesfully!"));
}

void TForm1::Button_ExitClick() { QCoreApplication::quit(); }

void TForm1::EditExit(Parameter p) {
  RunOnControls(ReadParameterState(), [p](EditorState& s) { LeaveField(s, p); });
}

void TForm1::TrackBarChange(Parameter p) {
  const int position = trackBars_[static_cast<int>(p)]->sliderPosition();
  RunOnControls(ReadParameterState(),
                [p, position](EditorState& s) { MoveTrackbar(s, p, position); });
}

// One change over the eleven fields: the core's pass, as each leave handler in turn.
void TForm1::LeavePass() {
  RunOnControls(ReadParameterState(), [](EditorState& s) { qv::LeavePass(s); });
}

void TForm1::Inform(const QString& text) { dialogs_.Information(title_, text); }

}  // namespace qv
