#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "car_definition.h"
#include "dialogs.h"
#include "editor_state.h"
#include "file_stamp.h"
#include "parameters.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;

namespace qv {

class CarTextBox;
class CarTextField;
class ContentScrollArea;
class TrackBar;
struct PlacedControl;
enum class Command;

// The editor's one window. Its controls are the storage of the car being edited:
// a handler reads them into an EditorState, runs a core operation on it and
// writes back what the operation changed, also when the operation fails.
//
// The handlers throw CarError (or other std::exception) and call each other
// directly; only the wiring that the event loop calls catches, and shows the
// message in the error box.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Runs FormCreate; a failure there is shown and the window is still built.
  explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  void FormCreate();
  void Button_LoadClick();
  void Button_SaveClick();
  void Button_ExitClick();

  // Opens a car file given from outside the window (the command line, a drop):
  // the car choice turns to "Other Car..." and the file is loaded as Load Car
  // loads the file its open dialog returns, messages, leave pass and error box
  // included.
  void OpenCarFile(const QString& path);

  // The field of parameter p was left: normalise it, move its trackbar and,
  // where it applies, the top speed.
  void EditExit(Parameter p);
  // The user moved trackbar p: rewrite its field (and the top speed) from it.
  void TrackBarChange(Parameter p);
  // The eleven leave handlers in parameter order; a failure ends the pass.
  void LeavePass();

  // The caption of every message box.
  const QString& applicationTitle() const { return title_; }

  // Whether the car differs from the one last loaded, applied or saved. The
  // window's title shows it with its "[*]" mark.
  bool IsModified() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // A control's place in the tab order: its group's place, its own in the group.
  struct TabStop {
    int group, place;
    QWidget* control;
  };

  // main_form_build.cpp
  // Makes every control and returns the labels, which size themselves to their
  // text once the window's font is set.
  std::vector<QLabel*> BuildControls();
  QWidget* MakeControl(const PlacedControl& row, QWidget* parent);
  void MakeParameterRows(QWidget& group, int groupTab, std::vector<QLabel*>& labels,
                         std::vector<TabStop>& tabStops);
  void PlaceWindow();
  void FollowFrame();

  // main_form_storage.cpp
  // Everything the controls show.
  EditorState ReadState() const;
  TextLines ReadDescription() const;
  // What leaving a field and moving a trackbar work on: the eleven parameter
  // texts, the positions and the top speed; the other texts keep the car
  // definition's defaults. Reading the description for them would copy a long
  // (or held) description at every leave and at every step of a drag.
  EditorState ReadParameterState() const;
  void ReadTrackbars(EditorState& state) const;
  // Only what changed is written; `after` is spent.
  void WriteChanges(const EditorState& before, EditorState& after);
  // Runs `operation` on `state`, as read from the controls, and writes back what
  // it changed, also when it throws.
  void RunOnControls(EditorState state, const std::function<void(EditorState&)>& operation);

  // main_form_events.cpp
  void WireCommand(QAbstractButton& button, Command command);
  void WireEvents();
  // Runs a handler for the event loop: a failure is shown in the error box and
  // goes no further. Returns whether the handler completed.
  bool Guarded(const std::function<void()>& handler) noexcept;
  void OnFocusChanged(QWidget* old, QWidget* now);
  // Scrolls the content by the least amount that shows `control` whole.
  void ScrollIntoView(const QWidget& control);

  // main_form_document.cpp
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
  void SetBaseline();
  // The leave pass after a load or a base car; the car that follows it is the
  // unchanged one, also when the pass fails.
  void LeavePassAfterLoad();
  bool ShowsCar(const Baseline& baseline) const;
  void WireModifiedMark();
  void ScheduleModifiedMark();
  // Asks before the car's changes are thrown away: false when the user cancels, or
  // chose Save and the car was not saved.
  bool MayDiscardChanges();
  // Save Car; whether the car was written.
  bool SaveCar();
  // The save dialog and the questions that follow it: the file to write, or nothing.
  std::optional<QString> ChooseSaveTarget();
  bool IsCarFile(const QString& path) const;
  void RememberCarFile(const QString& path, std::optional<FileStamp> stamp);
  // The keys that run the commands.
  void WireShortcuts();
  // Runs the leave handler of the parameter field that has the focus, as a click
  // on a button would before the button's command.
  void LeaveFocusedField();
  // Load Car with "Other Car..." chosen.
  void OpenOtherCar();

  // main_form_handlers.cpp
  // Load Car's "Other Car...", leave pass included.
  void LoadOtherCar();
  // Load Car's steps once the open dialog has returned `path`, up to the leave pass.
  void LoadCarFile(const QString& path);
  // Whether a drag brings exactly one local file, which a drop then opens.
  bool HandleFileDrag(QEvent* event);
  void Inform(const QString& text);

  Dialogs& dialogs_;
  QString title_;
  FileDialogSettings OpenDialog_Car;
  FileDialogSettings SaveDialog_Car;

  ContentScrollArea* scrollArea_ = nullptr;
  QWidget* content_ = nullptr;
  // Every text field of the car, the parameters' among them.
  std::vector<std::pair<std::string CarDefinition::*, CarTextField*>> textEdits_;
  std::array<CarTextField*, kParameterCount> parameterEdits_{};
  std::array<TrackBar*, kParameterCount> trackBars_{};
  std::vector<std::pair<bool CarDefinition::*, QCheckBox*>> antislide_;
  CarTextBox* memoDescription_ = nullptr;
  QLabel* labelTopSpeed_ = nullptr;
  CarTextField* editName_ = nullptr;
  QButtonGroup* radioGroupCar_ = nullptr;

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
