// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "car_definition.h"
#include "car_survey.h"
#include "dialogs.h"
#include "editor_state.h"
#include "file_stamp.h"
#include "parameters.h"

class QButtonGroup;
class QCheckBox;

namespace Ui {
class CarEditorWindow;
}

namespace qv {

class CarTextField;
class TrackBar;

// The editor's one window; its form (car_editor_window.ui) is drawn in Qt Designer.
// Its controls are the storage of the car being edited: a handler reads them into
// an EditorState, runs a core operation on it and writes back what the operation
// changed, also when the operation fails.
//
// The handlers throw CarError (or other std::exception) and call each other
// directly; only the slots, which the event loop calls, catch, and show the
// message in the error box.
class CarEditorWindow : public QWidget {
  Q_OBJECT

 public:
  // Loads the start car; a failure there is shown and the window is still built.
  explicit CarEditorWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  ~CarEditorWindow() override;

  // The caption of every message box.
  const QString& applicationTitle() const { return title_; }

  // Whether the car differs from the one last loaded, applied or saved. The
  // window's title shows it with its "[*]" mark.
  bool isModified() const;

  // The handlers of a parameter, unguarded: what leaving its field does (normalise
  // it, move its trackbar and, where it applies, the top speed), what moving its
  // trackbar does (rewrite the field and the top speed from it), and the leave
  // handlers of all eleven in parameter order, where a failure ends the pass. The
  // benchmark times them against a frame.
  void applyField(Parameter p);
  void applyTrackBar(Parameter p);
  void applyEveryField();

 public slots:
  // Opens a car file given from outside the window (the command line, a drop):
  // the car choice turns to "Other Car..." and the file is loaded as Load Car
  // loads the file its open dialog returns, messages, leave pass and error box
  // included.
  void openCarFile(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private slots:
  // What the user did. Each shows a failure in the error box.
  void loadCar();       // Load Car: the chosen base car, or a file for "Other Car..."
  void saveCar();       // Save Car
  void exitEditor();    // Exit
  void openOtherCar();  // Load Car with "Other Car..." chosen
  // Returns whether the field was applied.
  bool leaveParameterField(Parameter p);
  void moveTrackBar(Parameter p);

 private:
  // car_editor_window_setup.cpp
  // Finds the form's controls of the car's fields and shows the car definition's
  // own values in them.
  void setUpFields();
  void setUpCarChoice();
  void setUpHelp();
  // The start: the start car, then the folder the dialogs open in.
  void start();
  void placeWindow();
  void followFrame();

  // car_editor_window_storage.cpp
  // Everything the controls show.
  EditorState readState() const;
  TextLines readDescription() const;
  // What leaving a field and moving a trackbar work on: the eleven parameter
  // texts, the positions and the top speed; the other texts keep the car
  // definition's defaults. Reading the description for them would copy a long
  // (or held) description at every leave and at every step of a drag.
  EditorState readParameterState() const;
  void readTrackBars(EditorState& state) const;
  // Only what changed is written; `after` is spent.
  void writeChanges(const EditorState& before, EditorState& after);
  // Runs `operation` on `state`, as read from the controls, and writes back what
  // it changed, also when it throws.
  void runOnControls(EditorState state, const std::function<void(EditorState&)>& operation);

  // car_editor_window_events.cpp
  void wireEvents();
  // Runs a handler for the event loop: a failure is shown in the error box and
  // goes no further. Returns whether the handler completed.
  bool guarded(const std::function<void()>& handler) noexcept;
  void followFocus(QWidget* old, QWidget* now);
  // Scrolls the content by the least amount that shows `control` whole.
  void scrollIntoView(const QWidget& control);

  // car_editor_window_document.cpp
  // What the car was when it was last loaded, applied or saved: the car itself, and
  // for each text control that held a text too long to edit, its hold count then.
  struct Baseline {
    CarDefinition car;
    std::vector<unsigned> fieldHolds;  // by textEdits_
    unsigned descriptionHolds = 0;
  };
  // The file the car was last loaded from or saved to, as it was then.
  struct CarFile {
    QString path;
    std::optional<FileStamp> stamp;
  };
  // The car as it stands becomes the unchanged one.
  void setBaseline();
  // The leave pass after a load or a base car; the car that follows it is the
  // unchanged one, also when the pass fails.
  void applyFieldsAfterLoad();
  bool showsCar(const Baseline& baseline) const;
  void wireModifiedMark();
  void scheduleModifiedMark();
  // Asks before the car's changes are thrown away: false when the user cancels, or
  // chose Save and the car was not saved.
  bool mayDiscardChanges();
  // Save Car's steps; whether the car was written.
  bool saveToChosenFile();
  // The save dialog and the questions that follow it: the file to write, or nothing.
  std::optional<QString> chooseSaveTarget();
  bool isCarFile(const QString& path) const;
  void rememberCarFile(const QString& path, std::optional<FileStamp> stamp);
  // The keys that run the commands.
  void wireShortcuts();
  // Runs the leave handler of the parameter field that has the focus, as a click
  // on a button would before the button's command.
  void leaveFocusedField();

  // car_editor_window_handlers.cpp
  // Load Car's steps: the chosen base car, or "Other Car...", leave pass included.
  void loadChosenCar();
  // Load Car's "Other Car...", leave pass included.
  void loadOtherCar();
  // A file from the dialog, a drop or the command line: refused if it is no car, else
  // loaded as "Other Car..." once unsaved changes may go, leave pass included.
  void loadFile(const QString& path);
  // A file about to be loaded, looked at before anything is asked or shown.
  struct FileToLoad {
    QString path;
    std::optional<FileStamp> stamp;   // taken before any read: a change meanwhile counts
    std::optional<CarSurvey> survey;  // none when the file cannot be read
  };
  // Refuses a file that is no car before any question or message: nothing of it
  // would be loaded, so the car in the window is not at stake.
  FileToLoad lookAtFileToLoad(const QString& path);
  // Load Car's steps once the open dialog has returned a file, up to the leave pass.
  void loadCarFile(const FileToLoad& load);
  // Whether a drag brings exactly one local file, which a drop then opens.
  bool handleFileDrag(QEvent* event);
  void inform(const QString& text);

  std::unique_ptr<Ui::CarEditorWindow> ui_;
  Dialogs& dialogs_;
  QString title_;
  FileDialogSettings openDialog_;
  FileDialogSettings saveDialog_;

  // Every text field of the car, the parameters' among them.
  std::vector<std::pair<std::string CarDefinition::*, CarTextField*>> textEdits_;
  std::array<CarTextField*, kParameterCount> parameterEdits_{};
  std::array<TrackBar*, kParameterCount> trackBars_{};
  std::vector<std::pair<bool CarDefinition::*, QCheckBox*>> antislide_;
  // The car choice's items by their index: the base cars, then "Other Car...".
  QButtonGroup* carChoice_ = nullptr;

  QMetaObject::Connection focusConnection_;
  bool startViewSet_ = false;
  QMargins placedFrame_;  // the frame the window was last placed with
  bool frameFollowed_ = false;
  // Set after a leave handler failed on a change of focus: the mouse press that
  // moved the focus is not delivered, so the click performs nothing and leaves no
  // button or trackbar half pressed behind the error box.
  bool dropMousePress_ = false;
  Qt::FocusReason focusInReason_ = Qt::OtherFocusReason;

  Baseline baseline_;
  std::optional<CarFile> carFile_;
  bool markQueued_ = false;
  // Set once the user has let the car go for the end of the program: the
  // application's end closes the window, which then asks nothing more.
  bool ending_ = false;
};

}  // namespace qv
