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
#include "car_error.h"
#include "car_file.h"
#include "car_survey.h"
#include "car_text_field.h"
#include "file_system_path.h"
#include "main_form.h"
#include "survey_messages.h"
#include "track_bar.h"

namespace qv {
namespace {

constexpr int kOtherCar = kBaseCarCount;  // the choice after the base cars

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
    if (!MayDiscardChanges()) return;
    RunOnControls(ReadState(), [choice](EditorState& s) { ApplyBaseCar(s.car, choice); });
    carFile_.reset();
    // The window shows no message here; a screen reader still tells the user.
    Announce(*this, radioGroupCar_->button(choice)->text() + QStringLiteral(" loaded"));
    LeavePassAfterLoad();
  } else if (choice == kOtherCar) {
    LoadOtherCar();
  }
}

// The question about unsaved changes comes once a file is chosen: a cancelled
// dialog throws nothing away.
void TForm1::LoadOtherCar() {
  const std::optional<QString> path = dialogs_.OpenFile(OpenDialog_Car);
  if (!path) {
    // The fields are applied again as they stand.
    LeavePass();
    return;
  }
  if (!MayDiscardChanges()) return;
  LoadCarFile(*path);
  LeavePassAfterLoad();
}

void TForm1::LoadCarFile(const QString& path) {
  OpenDialog_Car.fileName = path;
  Inform(QStringLiteral("Program is trying to load now...") + path);
  const std::string file = FileSystemPath(path);
  // Taken before the read: a change made while it reads counts as a change.
  std::optional<FileStamp> stamp = TakeFileStamp(file);
  std::optional<CarSurvey> survey;
  try {
    survey = SurveyCarFile(file);
  } catch (const CarError&) {
    // A file that cannot be read fails in the reader, as it always has.
  }
  // The reader would take any file: a picture, an empty file or random bytes would
  // load as no change but the antislide flags cleared, and "succesfully".
  if (survey && !survey->carLines) throw CarError(NotACarText(FileNameOf(path)).toStdString());
  RunOnControls(ReadState(), [&](EditorState& s) { ReadCarFile(s.car, file); });
  RememberCarFile(path, std::move(stamp));
  Inform(QStringLiteral("You have loaded ") + FileNameOf(path) + QStringLiteral(" succesfully!"));
  if (survey && !survey->notes.empty()) Inform(PassedOverText(FileNameOf(path), survey->notes));
}

void TForm1::OpenCarFile(const QString& path) {
  // The full path, as the open dialog would return it.
  const QString full =
      QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
  Guarded([&] {
    if (!MayDiscardChanges()) return;
    radioGroupCar_->button(kOtherCar)->setChecked(true);
    LoadCarFile(full);
    LeavePassAfterLoad();
  });
}

void TForm1::Button_SaveClick() { SaveCar(); }

void TForm1::Button_ExitClick() {
  if (!MayDiscardChanges()) return;
  ending_ = true;
  QCoreApplication::quit();
}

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
