// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "accessible_announcer.h"
#include "base_cars.h"
#include "car_editor_window.h"
#include "car_error.h"
#include "car_file.h"
#include "car_survey.h"
#include "file_system_path.h"
#include "survey_messages.h"
#include "track_bar.h"
#include "ui_car_editor_window.h"

namespace qv {
namespace {

constexpr int kOtherCar = kBaseCarCount;  // the choice after the base cars

}  // namespace

void CarEditorWindow::loadChosenCar() {
  const int choice = carChoice_->checkedId();
  if (choice >= 0 && choice < kBaseCarCount) {
    if (!mayDiscardChanges()) return;
    runOnControls(readState(), [choice](EditorState& s) { ApplyBaseCar(s.car, choice); });
    carFile_.reset();
    // The window shows no message here; a screen reader still tells the user.
    Announce(*this, carChoice_->button(choice)->text() + QStringLiteral(" loaded"));
    applyFieldsAfterLoad();
  } else if (choice == kOtherCar) {
    loadOtherCar();
  }
}

// The question about unsaved changes comes once a file is chosen: a cancelled
// dialog throws nothing away.
void CarEditorWindow::loadOtherCar() {
  const std::optional<QString> path = dialogs_.OpenFile(openDialog_);
  if (!path) {
    // The fields are applied again as they stand.
    applyEveryField();
    return;
  }
  loadFile(*path);
}

void CarEditorWindow::loadFile(const QString& path) {
  const FileToLoad load = lookAtFileToLoad(path);
  if (!mayDiscardChanges()) return;
  carChoice_->button(kOtherCar)->setChecked(true);
  loadCarFile(load);
  applyFieldsAfterLoad();
}

CarEditorWindow::FileToLoad CarEditorWindow::lookAtFileToLoad(const QString& path) {
  openDialog_.fileName = path;
  const std::string file = FileSystemPath(path);
  FileToLoad load{path, TakeFileStamp(file), std::nullopt};
  try {
    load.survey = SurveyCarFile(file);
  } catch (const CarError&) {
    // A file that cannot be read fails in the reader.
  }
  // The reader would take any file: a picture, an empty file or random bytes would
  // load as no change but the antislide flags cleared, and "succesfully".
  if (load.survey && !load.survey->carLines) {
    throw CarError(NotACarText(FileNameOf(path)).toStdString());
  }
  return load;
}

void CarEditorWindow::loadCarFile(const FileToLoad& load) {
  const QString& path = load.path;
  inform(QStringLiteral("Program is trying to load now...") + path);
  runOnControls(readState(), [&](EditorState& s) { ReadCarFile(s.car, FileSystemPath(path)); });
  rememberCarFile(path, load.stamp);
  inform(QStringLiteral("You have loaded ") + FileNameOf(path) + QStringLiteral(" succesfully!"));
  if (load.survey && !load.survey->notes.empty()) {
    inform(PassedOverText(FileNameOf(path), load.survey->notes));
  }
}

void CarEditorWindow::openCarFile(const QString& path) {
  // The full path, as the open dialog would return it.
  const QString full =
      QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
  guarded([&] { loadFile(full); });
}

void CarEditorWindow::loadCar() {
  guarded([this] { loadChosenCar(); });
}

void CarEditorWindow::openOtherCar() {
  carChoice_->button(kOtherCar)->setChecked(true);
  loadCar();
}

void CarEditorWindow::saveCar() {
  guarded([this] { saveToChosenFile(); });
}

void CarEditorWindow::exitEditor() {
  guarded([this] {
    if (!mayDiscardChanges()) return;
    ending_ = true;
    QCoreApplication::quit();
  });
}

bool CarEditorWindow::leaveParameterField(Parameter p) {
  return guarded([this, p] { applyField(p); });
}

// A failure ends the press before the error box shows, so a held button does not
// page on (and fail again) behind the box.
void CarEditorWindow::moveTrackBar(Parameter p) {
  guarded([this, p] {
    try {
      applyTrackBar(p);
    } catch (...) {
      trackBars_[static_cast<int>(p)]->CancelPress();
      throw;
    }
  });
}

void CarEditorWindow::applyField(Parameter p) {
  runOnControls(readParameterState(), [p](EditorState& s) { LeaveField(s, p); });
}

void CarEditorWindow::applyTrackBar(Parameter p) {
  const int position = trackBars_[static_cast<int>(p)]->sliderPosition();
  runOnControls(readParameterState(),
                [p, position](EditorState& s) { MoveTrackbar(s, p, position); });
}

// One change over the eleven fields: the core's pass, as each leave handler in turn.
void CarEditorWindow::applyEveryField() {
  runOnControls(readParameterState(), [](EditorState& s) { qv::LeavePass(s); });
}

void CarEditorWindow::inform(const QString& text) { dialogs_.Information(title_, text); }

}  // namespace qv
