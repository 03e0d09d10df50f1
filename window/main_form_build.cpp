#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "accessible_controls.h"
#include "accessible_top_speed.h"
#include "car_format.h"
#include "car_text_box.h"
#include "car_text_field.h"
#include "content_scroll_area.h"
#include "form_layout.h"
#include "help_text.h"
#include "main_form.h"
#include "message_text.h"
#include "track_bar.h"
#include "visible_frames_style.h"
#include "window_font.h"
#include "window_placement.h"

namespace qv {
namespace {

// The window's outer size, with the frame that the window system adds.
constexpr QSize kOuterSize(715, 522);
constexpr int kStartScrollY = 66;

QString HelpText() {
  QStringList lines;
  for (const char* line : kHelpLines) lines << QString::fromUtf8(line);
  return lines.join(u'\n');
}

// The texts, lines and flags the controls are made with: the car definition's own.
const CarDefinition& LayoutCar() {
  static const CarDefinition car;
  return car;
}

// The trackbar positions the controls are made with: those of the layout car's values.
TrackbarPositions LayoutPositions() {
  EditorState state;  // holds the layout car
  LeavePass(state);
  return state.positions;
}

const TextField& TextFieldOf(std::string CarDefinition::*text) {
  for (const TextField& field : kTextFields) {
    if (field.member == text) return field;
  }
  Q_ASSERT(false);
  return kTextFields[0];
}

QString TextFieldName(std::string CarDefinition::*text) {
  return QStringLiteral("Edit_") + QString::fromLatin1(TextFieldOf(text).name);
}

// The values that stand on one line with others, split by the reader at blanks.
bool SharesLine(std::string CarDefinition::*text) {
  switch (TextFieldOf(text).line) {
    case FieldLine::kMask:
    case FieldLine::kImage:
    case FieldLine::kTire1:
    case FieldLine::kTire2:
      return true;
    default:
      return false;
  }
}

// Scroll bars have no label; each is named after what it scrolls.
void NameScrollBars(QAbstractScrollArea& area, const QString& owner) {
  area.verticalScrollBar()->setAccessibleName(owner + QStringLiteral(", vertical scroll bar"));
  area.horizontalScrollBar()->setAccessibleName(owner + QStringLiteral(", horizontal scroll bar"));
}

TrackBar* MakeTrackBar(const ParameterInfo& info, int position, QWidget* parent) {
  auto* bar = new TrackBar(parent);
  bar->setObjectName(QStringLiteral("TrackBar_") + QString::fromLatin1(info.name));
  bar->setRange(0, info.maximum);
  bar->setSingleStep(1);
  bar->setPageStep(2);
  bar->setTickPosition(QSlider::TicksBelow);
  bar->setTickInterval(1);
  // Tab skips trackbars, a click focuses them.
  bar->setFocusPolicy(Qt::ClickFocus);
  bar->setValue(position);
  return bar;
}

// The car choice's items stand where the layout puts them, from 14 px below the
// box's outer edge. The style's own group box frame begins below the whole title
// line and would run through the first item; this box draws its frame through
// the middle of the title instead, as the layout's desktop does, so every item
// sits inside it. The frame's top follows the title's height in the box's font.
class RadioGroupBox : public QGroupBox {
 public:
  explicit RadioGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    FrameThroughTitle();
  }

 protected:
  void changeEvent(QEvent* event) override {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
      FrameThroughTitle();
    }
  }

 private:
  void FrameThroughTitle() {
    const QString frame = VisibleOutline(palette()).name();
    const QString sheet = QStringLiteral(
                              "QGroupBox { border: 1px solid %1; border-radius: 2px;"
                              " margin-top: %2px; }"
                              "QGroupBox::title { subcontrol-origin: margin;"
                              " subcontrol-position: top left; left: 6px; padding: 0 2px; }")
                              .arg(frame)
                              .arg(fontMetrics().height() / 2);
    // Setting a sheet repolishes the box, which may report a change again.
    if (sheet != styleSheet()) setStyleSheet(sheet);
  }
};

QWidget* MakeRadioGroup(const PlacedControl& row, QWidget* parent, QButtonGroup* buttons) {
  auto* box = new RadioGroupBox(QString::fromUtf8(row.caption), parent);
  // Without a name of its own the group would be announced by its parent's title.
  box->setAccessibleName(QString::fromUtf8(row.caption));
  const auto choices = CarChoices();
  for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
    auto* item = new QRadioButton(QString::fromUtf8(choices[i]), box);
    item->setObjectName(QString::fromLatin1(kRadioItemPrefix) + QString::number(i));
    item->setGeometry(kRadioItemX, kRadioItemTop + kRadioItemPitch * i, kRadioItemWidth,
                      kRadioItemHeight);
    buttons->addButton(item, i);
  }
  // Tab stops at the selected item only; the arrow keys move between items.
  QObject::connect(buttons, &QButtonGroup::idToggled, box, [buttons](int id, bool checked) {
    buttons->button(id)->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
  });
  for (QAbstractButton* item : buttons->buttons()) item->setFocusPolicy(Qt::ClickFocus);
  buttons->button(kStartBaseCar)->setChecked(true);
  return box;
}

QWidget* MakeHelpBox(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setPlainText(HelpText());
  memo->setReadOnly(true);
  // A caret for the keyboard, as in a read-only document: the arrow keys then
  // move it line by line, and a screen reader reads each line it reaches.
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo->setTabChangesFocus(true);
  // Qt lets assistive technology insert into and delete from a read-only
  // box; nothing changes the help text, so it is put back.
  QObject::connect(memo->document(), &QTextDocument::contentsChanged, memo, [memo] {
    const QString help = HelpText();
    if (memo->toPlainText() != help) memo->setPlainText(help);
  });
  return memo;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      title_(ApplicationTitle(QCoreApplication::applicationFilePath())) {
  InstallAccessibleControls();
  setObjectName(QStringLiteral("Form1"));
  // "[*]" shows where the desktop marks a car with unsaved changes.
  setWindowTitle(QStringLiteral("Quorvex Car Editor[*]"));
  // Car files dropped anywhere on the window are opened (see HandleFileDrag).
  setAcceptDrops(true);
  OpenDialog_Car.title = QStringLiteral("Select a Quorvex Car");
  SaveDialog_Car.title = QStringLiteral("Select a Folder to save your Quorvex Car");

  const std::vector<QLabel*> labels = BuildControls();
  setFont(WindowFont());
  // The car choice's style sheet gave it and its items a font of their own, which
  // the window's no longer reaches.
  QWidget* carChoice = radioGroupCar_->buttons().front()->parentWidget();
  carChoice->setFont(font());
  for (QAbstractButton* item : radioGroupCar_->buttons()) item->setFont(font());
  // Labels size themselves to their text, growing to the right.
  for (QLabel* label : labels) label->adjustSize();
  PlaceWindow();
  WireEvents();
  WireModifiedMark();
  WireShortcuts();

  // The layout's car is no change: nothing is asked before the start-up applies
  // the first base car over it.
  SetBaseline();
  Guarded([this] { FormCreate(); });
  // The window opens with the first field focused and its text selected.
  editName_->setFocus(Qt::TabFocusReason);
  editName_->selectAll();
}

TForm1::~TForm1() {
  // The focus moves while the children are destroyed; nothing may react to it.
  disconnect(focusConnection_);
  qApp->removeEventFilter(this);
}

std::vector<QLabel*> TForm1::BuildControls() {
  scrollArea_ = new ContentScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("ScrollBox"));
  scrollArea_->setFrameShape(QFrame::NoFrame);
  // The scrolling area itself is no stop of the tab order.
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(false);
  NameScrollBars(*scrollArea_, QStringLiteral("Window"));
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("Content"));
  content_->setFixedSize(kContentWidth, kContentHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window has no minimum size: the scroll area's would otherwise become one.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->addWidget(scrollArea_);

  radioGroupCar_ = new QButtonGroup(this);
  // By ControlParent: the widget and, for a group box, its place in the tab order.
  std::array<QWidget*, 4> parents{content_, nullptr, nullptr, nullptr};
  std::array<int, 4> groupTabs{};
  std::vector<QLabel*> labels;
  std::vector<TabStop> tabStops;
  for (const PlacedControl& row : LayoutControls()) {
    const int parent = static_cast<int>(row.parent);
    QWidget* control = MakeControl(row, parents[parent]);
    control->setObjectName(row.kind == ControlKind::TextField ? TextFieldName(row.text)
                                                              : QString::fromUtf8(row.name));
    control->setGeometry(row.place.x, row.place.y, row.place.w, row.place.h);
    // A screen reader names each control after its label; a label's buddy also
    // lets assistive technology relate the two.
    if (row.labelled) {
      labels.back()->setBuddy(control);
      control->setAccessibleName(labels.back()->text());
    } else if (*row.accessibleName) {
      control->setAccessibleName(QString::fromUtf8(row.accessibleName));
    }
    if (row.kind == ControlKind::TopSpeedLabel) CaptionTopSpeed(*labels.back(), *labelTopSpeed_);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
      NameScrollBars(*area, control->accessibleName());
    }
    if (auto* label = qobject_cast<QLabel*>(control)) labels.push_back(label);
    if (row.kind == ControlKind::GroupBox) {
      parents[static_cast<int>(row.holds)] = control;
      groupTabs[static_cast<int>(row.holds)] = row.tab;
    } else if (row.kind == ControlKind::CarChoice) {
      // The items stand where the group stands.
      for (QAbstractButton* item : radioGroupCar_->buttons()) {
        tabStops.push_back({groupTabs[parent], row.tab, item});
      }
    } else if (row.tab >= 0) {
      tabStops.push_back({groupTabs[parent], row.tab, control});
    }
  }
  const int create = static_cast<int>(ControlParent::Create);
  MakeParameterRows(*parents[create], groupTabs[create], labels, tabStops);
  // Keep every label beneath the focusable controls of its group.
  for (QLabel* label : labels) label->lower();

  // Trackbars and the disabled buttons keep their places but are no tab stops.
  std::stable_sort(tabStops.begin(), tabStops.end(), [](const TabStop& a, const TabStop& b) {
    return std::pair(a.group, a.place) < std::pair(b.group, b.place);
  });
  for (size_t i = 1; i < tabStops.size(); ++i) {
    setTabOrder(tabStops[i - 1].control, tabStops[i].control);
  }

  scrollArea_->setWidget(content_);
  return labels;
}

QWidget* TForm1::MakeControl(const PlacedControl& row, QWidget* parent) {
  const QString caption = QString::fromUtf8(row.caption);
  switch (row.kind) {
    case ControlKind::GroupBox:
      return new QGroupBox(caption, parent);
    case ControlKind::Label:
      return new QLabel(caption, parent);
    case ControlKind::TopSpeedLabel:
      labelTopSpeed_ = new QLabel(caption, parent);
      return labelTopSpeed_;
    case ControlKind::TextField: {
      auto* edit = new CarTextField(parent);
      if (SharesLine(row.text)) edit->SetSharesLine();
      edit->SetCarText(LayoutCar().*row.text);
      textEdits_.emplace_back(row.text, edit);
      if (row.text == &CarDefinition::Name) editName_ = edit;
      return edit;
    }
    case ControlKind::Description:
      memoDescription_ = new CarTextBox(parent);
      memoDescription_->SetLines(LayoutCar().Description);
      return memoDescription_;
    case ControlKind::Help:
      return MakeHelpBox(parent);
    case ControlKind::AntislideBox: {
      auto* box = new QCheckBox(caption, parent);
      box->setChecked(LayoutCar().*row.flag);
      antislide_.emplace_back(row.flag, box);
      return box;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(caption, parent);
      button->setAutoDefault(false);
      if (row.command == Command::None) {
        button->setEnabled(false);
      } else {
        WireCommand(*button, row.command);
      }
      return button;
    }
    case ControlKind::CarChoice:
      return MakeRadioGroup(row, parent, radioGroupCar_);
  }
  return nullptr;
}

void TForm1::MakeParameterRows(QWidget& group, int groupTab, std::vector<QLabel*>& labels,
                               std::vector<TabStop>& tabStops) {
  const TrackbarPositions positions = LayoutPositions();
  const auto rows = ParameterRowLabels();
  for (int i = 0; i < kParameterCount; ++i) {
    const ParameterRowLabel& row = rows[i];
    const ParameterInfo& info = kParameters[i];
    const int top = kParameterRowTop + kParameterRowPitch * i;
    const QString caption = QString::fromUtf8(row.caption);
    auto* label = new QLabel(caption, &group);
    label->setObjectName(QString::fromUtf8(row.name));
    label->setGeometry(kLabelX, top, row.width, kLabelHeight);
    auto* edit = new CarTextField(&group);
    edit->SetCarText(LayoutCar().*info.field);
    edit->setObjectName(TextFieldName(info.field));
    edit->setGeometry(kParameterEditX, top, kParameterEditWidth, kEditHeight);
    TrackBar* bar = MakeTrackBar(info, positions[i], &group);
    bar->setGeometry(kTrackBarX, top, kTrackBarWidth, kTrackBarHeight);

    label->setBuddy(edit);
    edit->setAccessibleName(caption);
    bar->setAccessibleName(caption);
    labels.push_back(label);
    tabStops.push_back({groupTab, kFirstParameterTab + i, edit});
    tabStops.push_back({groupTab, kFirstTrackBarTab + i, bar});
    textEdits_.emplace_back(info.field, edit);
    parameterEdits_[i] = edit;
    trackBars_[i] = bar;
  }
}

// Sized and placed by its outer edge, with the frame as the window system reports
// it. Before the window is shown that frame is not known yet; FollowFrame places
// the window again once it is.
void TForm1::PlaceWindow() {
  const QWindow* handle = windowHandle();
  placedFrame_ = handle ? handle->frameMargins() : QMargins();
  resize(kOuterSize.shrunkBy(placedFrame_));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // For a window, move() places the outer edge of its frame.
    move(MainWindowPosition(screen->virtualGeometry(), screen->geometry().topLeft(), kOuterSize));
  }
}

void TForm1::FollowFrame() {
  const QWindow* handle = windowHandle();
  if (frameFollowed_ || !handle || windowState() != Qt::WindowNoState) return;
  if (handle->frameMargins() == placedFrame_) return;
  frameFollowed_ = true;
  PlaceWindow();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FollowFrame();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startViewSet_) return;
  startViewSet_ = true;
  QTimer::singleShot(0, this, &TForm1::FollowFrame);
  // The view starts scrolled down; bringing the focused name field into view
  // then scrolls it back up just far enough.
  scrollArea_->verticalScrollBar()->setValue(kStartScrollY);
  ScrollIntoView(*editName_);
}

}  // namespace qv
