#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "car_definition.h"
#include "dialogs.h"
#include "parameters.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QSlider;

namespace qv {

class CarTextBox;
class CarTextField;
class ContentScrollArea;
class TrackBar;

// The editor's one window. Its controls are the storage of the car being edited:
// a handler reads them into a CarDefinition, runs a core operation on it and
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

#define QV_PARAMETER_HANDLERS(p)                    \
  void Edit_##p##Exit() { EditExit(Parameter::p); } \
  void TrackBar_##p##Change() { TrackBarChange(Parameter::p); }
  QV_PARAMETER_HANDLERS(acceleration)
  QV_PARAMETER_HANDLERS(enginefriction)
  QV_PARAMETER_HANDLERS(viscosity)
  QV_PARAMETER_HANDLERS(nonslidesector)
  QV_PARAMETER_HANDLERS(slidebraking)
  QV_PARAMETER_HANDLERS(slidedeceleration)
  QV_PARAMETER_HANDLERS(braking)
  QV_PARAMETER_HANDLERS(steering)
  QV_PARAMETER_HANDLERS(elasticity)
  QV_PARAMETER_HANDLERS(grip)
  QV_PARAMETER_HANDLERS(weight)
#undef QV_PARAMETER_HANDLERS

  // The caption of every message box.
  const QString& applicationTitle() const { return title_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Everything a core operation reads or changes.
  struct State {
    CarDefinition car;
    TrackbarPositions positions{};
    std::string topSpeed;
  };

  // main_form_build.cpp
  void BuildControls();
  void CollectControls();
  void NameControls();
  void NameScrollBars();
  void SetTabOrder();
  void PlaceWindow();
  void FollowFrame();

  // How much of the car an operation works on. Leaving a field and moving a
  // trackbar touch only the eleven parameter texts; reading the rest for them
  // would convert a long description eleven times in every leave pass.
  enum class Reach { WholeCar, ParametersOnly };

  // main_form_storage.cpp
  State ReadState(Reach reach = Reach::WholeCar) const;
  void WriteChanges(const State& before, State& after);
  // Runs `operation` on the state read from the controls and writes back what it
  // changed, also when it throws. Texts outside `reach` stay empty on both sides
  // and so are never written back.
  void Change(const std::function<void(State&)>& operation, Reach reach = Reach::WholeCar);

  // main_form_events.cpp
  void WireEvents();
  // Runs a handler for the event loop: a failure is shown in the error box and
  // goes no further. Returns whether the handler completed.
  bool Guarded(const std::function<void()>& handler) noexcept;
  void OnFocusChanged(QWidget* old, QWidget* now);
  // Scrolls the content by the least amount that shows `control` whole.
  void ScrollIntoView(const QWidget& control);

  // main_form_handlers.cpp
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
  std::vector<std::pair<std::string CarDefinition::*, CarTextField*>> textEdits_;
  std::array<CarTextField*, kParameterCount> parameterEdits_{};
  std::array<TrackBar*, kParameterCount> trackBars_{};
  std::array<QCheckBox*, 3> antislide_{};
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
};

}  // namespace qv
