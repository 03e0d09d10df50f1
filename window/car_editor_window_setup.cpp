// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <system_error>

#include "accessible_controls.h"
#include "accessible_top_speed.h"
#include "base_cars.h"
#include "car_editor_window.h"
#include "car_format.h"
#include "car_text_box.h"
#include "car_text_field.h"
#include "message_text.h"
#include "track_bar.h"
#include "ui_car_editor_window.h"
#include "window_font.h"
#include "window_placement.h"

namespace qv {
namespace {

using Form = Ui::CarEditorWindow;

// The window's outer size, with the frame that the window system adds.
constexpr QSize kOuterSize(715, 522);
constexpr int kStartScrollY = 66;

// The form's control of each of the car's texts; a parameter's field comes with
// its trackbar, in parameter order.
struct TextFieldControls {
  std::string CarDefinition::*member;
  CarTextField* Form::*field;
  TrackBar* Form::*trackBar = nullptr;
};
constexpr TextFieldControls kTextFieldControls[] = {
    {&CarDefinition::Name, &Form::Edit_Name},
    {&CarDefinition::Author, &Form::Edit_Author},
    {&CarDefinition::mask, &Form::Edit_mask},
    {&CarDefinition::mask_x, &Form::Edit_mask_x},
    {&CarDefinition::mask_y, &Form::Edit_mask_y},
    {&CarDefinition::mask_w, &Form::Edit_mask_w},
    {&CarDefinition::mask_h, &Form::Edit_mask_h},
    {&CarDefinition::image, &Form::Edit_image},
    {&CarDefinition::image_x, &Form::Edit_image_x},
    {&CarDefinition::image_y, &Form::Edit_image_y},
    {&CarDefinition::image_w, &Form::Edit_image_w},
    {&CarDefinition::image_h, &Form::Edit_image_h},
    {&CarDefinition::image_s, &Form::Edit_image_s},
    {&CarDefinition::tire_y1x1, &Form::Edit_tire_y1x1},
    {&CarDefinition::tire_y1x2, &Form::Edit_tire_y1x2},
    {&CarDefinition::tire_y2x1, &Form::Edit_tire_y2x1},
    {&CarDefinition::tire_y2x2, &Form::Edit_tire_y2x2},
    {&CarDefinition::enginesample, &Form::Edit_enginesample},
    {&CarDefinition::acceleration, &Form::Edit_acceleration, &Form::TrackBar_acceleration},
    {&CarDefinition::enginefriction, &Form::Edit_enginefriction, &Form::TrackBar_enginefriction},
    {&CarDefinition::viscosity, &Form::Edit_viscosity, &Form::TrackBar_viscosity},
    {&CarDefinition::nonslidesector, &Form::Edit_nonslidesector, &Form::TrackBar_nonslidesector},
    {&CarDefinition::slidebraking, &Form::Edit_slidebraking, &Form::TrackBar_slidebraking},
    {&CarDefinition::slidedeceleration, &Form::Edit_slidedeceleration,
     &Form::TrackBar_slidedeceleration},
    {&CarDefinition::braking, &Form::Edit_braking, &Form::TrackBar_braking},
    {&CarDefinition::steering, &Form::Edit_steering, &Form::TrackBar_steering},
    {&CarDefinition::elasticity, &Form::Edit_elasticity, &Form::TrackBar_elasticity},
    {&CarDefinition::grip, &Form::Edit_grip, &Form::TrackBar_grip},
    {&CarDefinition::weight, &Form::Edit_weight, &Form::TrackBar_weight},
};

// The controls with a trackbar are the parameters' own, in Parameter's order.
constexpr bool TrackBarsInParameterOrder() {
  int parameter = 0;
  for (const TextFieldControls& controls : kTextFieldControls) {
    if (!controls.trackBar) continue;
    if (parameter == kParameterCount ||
        controls.member != FieldOf(static_cast<Parameter>(parameter)).member) {
      return false;
    }
    ++parameter;
  }
  return parameter == kParameterCount;
}
static_assert(TrackBarsInParameterOrder());

constexpr struct {
  bool CarDefinition::*flag;
  QCheckBox* Form::*box;
} kAntislideControls[] = {
    {&CarDefinition::antislide_1, &Form::CheckBox_antislide_1},
    {&CarDefinition::antislide_2, &Form::CheckBox_antislide_2},
    {&CarDefinition::antislide_3, &Form::CheckBox_antislide_3},
};

// The car choice's items, the index of each its choice.
constexpr QRadioButton* Form::*kCarChoiceItems[] = {
    &Form::RadioGroup_Car_Item0, &Form::RadioGroup_Car_Item1, &Form::RadioGroup_Car_Item2,
    &Form::RadioGroup_Car_Item3, &Form::RadioGroup_Car_Item4,
};
static_assert(std::size(kCarChoiceItems) == kBaseCarCount + 1);

// The values that stand on one line with others, split by the reader at blanks.
constexpr bool SharesLine(std::string CarDefinition::*member) {
  switch (FieldOf(member).line) {
    case FieldLine::kMask:
    case FieldLine::kImage:
    case FieldLine::kTire1:
    case FieldLine::kTire2:
      return true;
    default:
      return false;
  }
}

// The texts, lines and flags the controls start with: the car definition's own.
const CarDefinition& StartCar() {
  static const CarDefinition car;
  return car;
}

// The trackbar positions the controls start with: those of the start car's values.
TrackbarPositions StartPositions() {
  EditorState state;  // holds the start car
  LeavePass(state);
  return state.positions;
}

// Scroll bars have no label; each is named after what it scrolls.
void NameScrollBars(QAbstractScrollArea& area, const QString& owner) {
  area.verticalScrollBar()->setAccessibleName(owner + QStringLiteral(", vertical scroll bar"));
  area.horizontalScrollBar()->setAccessibleName(owner + QStringLiteral(", horizontal scroll bar"));
}

}  // namespace

CarEditorWindow::CarEditorWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::CarEditorWindow>()),
      dialogs_(dialogs),
      title_(ApplicationTitle(QCoreApplication::applicationFilePath())) {
  InstallAccessibleControls();
  ui_->setupUi(this);
  openDialog_.title = QStringLiteral("Select a Quorvex Car");
  saveDialog_.title = QStringLiteral("Select a Folder to save your Quorvex Car");

  setUpFields();
  setUpCarChoice();
  setUpHelp();
  NameScrollBars(*ui_->ScrollBox, QStringLiteral("Window"));
  for (QAbstractScrollArea* box : {static_cast<QAbstractScrollArea*>(ui_->Memo_Description),
                                   static_cast<QAbstractScrollArea*>(ui_->Memo_Help)}) {
    NameScrollBars(*box, box->accessibleName());
  }
  CaptionTopSpeed(*ui_->Label9, *ui_->Label_TopSpeed);

  setFont(WindowFont());
  // The car choice's style sheet gives it and its items a font of their own, which
  // the window's font does not reach.
  ui_->RadioGroup_Car->setFont(font());
  for (QAbstractButton* item : carChoice_->buttons()) item->setFont(font());
  // Labels size themselves to their text, growing to the right; the form keeps
  // them beneath the controls they could grow into.
  for (QLabel* label : ui_->Content->findChildren<QLabel*>()) label->adjustSize();
  placeWindow();
  wireEvents();
  wireModifiedMark();
  wireShortcuts();

  // The start values are no change: nothing is asked before the start applies the
  // first base car over them.
  setBaseline();
  guarded([this] { start(); });
  // The window opens with the first field focused and its text selected.
  ui_->Edit_Name->setFocus(Qt::TabFocusReason);
  ui_->Edit_Name->selectAll();
}

CarEditorWindow::~CarEditorWindow() {
  // The focus moves while the children are destroyed; nothing may react to it.
  disconnect(focusConnection_);
  qApp->removeEventFilter(this);
}

void CarEditorWindow::setUpFields() {
  const TrackbarPositions positions = StartPositions();
  int parameter = 0;
  for (const auto& [member, field, trackBar] : kTextFieldControls) {
    CarTextField* edit = ui_.get()->*field;
    if (SharesLine(member)) edit->SetSharesLine();
    edit->SetCarText(StartCar().*member);
    textEdits_.emplace_back(member, edit);
    if (!trackBar) continue;
    TrackBar* bar = ui_.get()->*trackBar;
    bar->setRange(0, FieldOf(static_cast<Parameter>(parameter)).scale.maximum);
    bar->setValue(positions[parameter]);
    parameterEdits_[parameter] = edit;
    trackBars_[parameter] = bar;
    ++parameter;
  }
  ui_->Memo_Description->SetLines(StartCar().Description);
  for (const auto& [flag, box] : kAntislideControls) {
    (ui_.get()->*box)->setChecked(StartCar().*flag);
    antislide_.emplace_back(flag, ui_.get()->*box);
  }
}

void CarEditorWindow::setUpCarChoice() {
  carChoice_ = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(std::size(kCarChoiceItems)); ++i) {
    carChoice_->addButton(ui_.get()->*kCarChoiceItems[i], i);
  }
  // Tab stops at the selected item only; the arrow keys move between items.
  connect(carChoice_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    carChoice_->button(id)->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  });
  carChoice_->button(kStartBaseCar)->setChecked(true);
}

void CarEditorWindow::setUpHelp() {
  QPlainTextEdit* help = ui_->Memo_Help;
  // Qt lets assistive technology insert into and delete from a read-only box;
  // nothing changes the help text, so it is put back.
  connect(help->document(), &QTextDocument::contentsChanged, help,
          [help, text = help->toPlainText()] {
            if (help->toPlainText() != text) help->setPlainText(text);
          });
}

void CarEditorWindow::start() {
  loadChosenCar();
  // Below the working directory the program was started in, not beside the
  // program file. A folder that cannot be made is passed over without a word;
  // so is a working directory that no longer exists (the dialogs then start
  // wherever Qt starts them).
  std::error_code failed;
  const std::filesystem::path workingDirectory = std::filesystem::current_path(failed);
  if (failed) return;
  const std::string carsFolder = workingDirectory.string() + "/Cars";
  std::filesystem::create_directories(carsFolder, failed);
  openDialog_.folder = QFile::decodeName(carsFolder.c_str());
  saveDialog_.folder = openDialog_.folder;
}

// Sized and placed by its outer edge, with the frame as the window system reports
// it. Before the window is shown that frame is not known yet; followFrame places
// the window again once it is.
void CarEditorWindow::placeWindow() {
  const QWindow* handle = windowHandle();
  placedFrame_ = handle ? handle->frameMargins() : QMargins();
  resize(kOuterSize.shrunkBy(placedFrame_));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // For a window, move() places the outer edge of its frame.
    move(MainWindowPosition(screen->virtualGeometry(), screen->geometry().topLeft(), kOuterSize));
  }
}

void CarEditorWindow::followFrame() {
  const QWindow* handle = windowHandle();
  if (frameFollowed_ || !handle || windowState() != Qt::WindowNoState) return;
  if (handle->frameMargins() == placedFrame_) return;
  frameFollowed_ = true;
  placeWindow();
}

void CarEditorWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  followFrame();
}

void CarEditorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startViewSet_) return;
  startViewSet_ = true;
  QTimer::singleShot(0, this, &CarEditorWindow::followFrame);
  // The view starts scrolled down; bringing the focused name field into view
  // then scrolls it back up just far enough.
  ui_->ScrollBox->verticalScrollBar()->setValue(kStartScrollY);
  scrollIntoView(*ui_->Edit_Name);
}

}  // namespace qv
