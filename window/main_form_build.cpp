#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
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
#include "car_text_box.h"
#include "car_text_field.h"
#include "content_scroll_area.h"
#include "form_layout.h"
#include "help_text.h"
#include "main_form.h"
#include "message_text.h"
#include "program_icon.h"
#include "track_bar.h"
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

QSlider* MakeTrackBar(const ParameterInfo& info, int position, QWidget* parent) {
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
    if (event->type() == QEvent::FontChange) FrameThroughTitle();
  }

 private:
  void FrameThroughTitle() {
    const QString frame = palette().color(QPalette::Mid).name();
    setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid %1; border-radius: 2px;"
                                 " margin-top: %2px; }"
                                 "QGroupBox::title { subcontrol-origin: margin;"
                                 " subcontrol-position: top left; left: 6px; padding: 0 2px; }")
                      .arg(frame)
                      .arg(fontMetrics().height() / 2));
  }
};

QWidget* MakeRadioGroup(const ControlSpec& row, QWidget* parent, QButtonGroup* buttons) {
  auto* box = new RadioGroupBox(QString::fromUtf8(row.text), parent);
  // Without a name of its own the group would be announced by its parent's title.
  box->setAccessibleName(QString::fromUtf8(row.text));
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

QWidget* MakeControl(const ControlSpec& row, QWidget* parent, QButtonGroup* carButtons) {
  const QString text = QString::fromUtf8(row.text);
  switch (row.kind) {
    case ControlKind::GroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::Label:
      return new QLabel(text, parent);
    case ControlKind::Edit: {
      auto* edit = new CarTextField(parent);
      edit->setText(text);
      return edit;
    }
    case ControlKind::Memo: {
      auto* memo = new CarTextBox(parent);
      memo->setPlainText(text);
      return memo;
    }
    case ControlKind::HelpMemo: {
      // Read-only with Qt's defaults: scrolled and selected, with no caret.
      auto* memo = new QPlainTextEdit(parent);
      memo->setPlainText(HelpText());
      memo->setReadOnly(true);
      memo->setTabChangesFocus(true);
      // Qt lets assistive technology insert into and delete from a read-only
      // box; nothing changes the help text, so it is put back.
      QObject::connect(memo->document(), &QTextDocument::contentsChanged, memo, [memo] {
        const QString help = HelpText();
        if (memo->toPlainText() != help) memo->setPlainText(help);
      });
      return memo;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(text, parent);
      box->setChecked(true);
      return box;
    }
    case ControlKind::Button:
    case ControlKind::DisabledButton: {
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(false);
      button->setEnabled(row.kind == ControlKind::Button);
      return button;
    }
    case ControlKind::RadioGroup:
      return MakeRadioGroup(row, parent, carButtons);
  }
  return nullptr;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      title_(ApplicationTitle(QCoreApplication::applicationFilePath())) {
  InstallAccessibleControls();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quorvex Car Editor"));
  setWindowIcon(QIcon(QPixmap::fromImage(ProgramIconImage())));
  // Car files dropped anywhere on the window are opened (see HandleFileDrag).
  setAcceptDrops(true);
  OpenDialog_Car.title = QStringLiteral("Select a Quorvex Car");
  SaveDialog_Car.title = QStringLiteral("Select a Folder to save your Quorvex Car");

  BuildControls();
  setFont(WindowFont());
  // Labels size themselves to their text, growing to the right.
  for (QLabel* label : content_->findChildren<QLabel*>()) label->adjustSize();
  CollectControls();
  NameControls();
  NameScrollBars();
  SetTabOrder();
  PlaceWindow();
  WireEvents();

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

void TForm1::BuildControls() {
  scrollArea_ = new ContentScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("ScrollBox"));
  scrollArea_->setFrameShape(QFrame::NoFrame);
  // The scrolling area itself is no stop of the tab order.
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidgetResizable(false);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("Content"));
  content_->setFixedSize(kContentWidth, kContentHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window has no minimum size: the scroll area's would otherwise become one.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  layout->addWidget(scrollArea_);

  radioGroupCar_ = new QButtonGroup(this);
  std::array<QWidget*, 4> parents{content_, nullptr, nullptr, nullptr};
  auto add = [&](const ControlSpec& row) {
    QWidget* w = MakeControl(row, parents[static_cast<int>(row.parent)], radioGroupCar_);
    w->setObjectName(QString::fromUtf8(row.name));
    w->setGeometry(row.x, row.y, row.w, row.h);
    return w;
  };
  for (const ControlSpec& row : LayoutControls()) {
    QWidget* w = add(row);
    if (row.kind == ControlKind::GroupBox) {
      const ControlParent inside =
          row.name == QLatin1String("GroupBox_Create")    ? ControlParent::Create
          : row.name == QLatin1String("GroupBox_Options") ? ControlParent::Options
                                                          : ControlParent::Help;
      parents[static_cast<int>(inside)] = w;
    }
  }

  const auto rows = ParameterRows();
  for (int i = 0; i < kParameterCount; ++i) {
    const ParameterRowSpec& row = rows[i];
    const ParameterInfo& info = kParameters[i];
    const int top = kParameterRowTop + kParameterRowPitch * i;
    const std::string editName = std::string("Edit_") + info.name;
    add({row.labelName, ControlKind::Label, ControlParent::Create, kLabelX, top, row.labelWidth,
         kLabelHeight, row.caption});
    add({editName.c_str(), ControlKind::Edit, ControlParent::Create, kParameterEditX, top,
         kParameterEditWidth, kEditHeight, row.text});
    QSlider* bar =
        MakeTrackBar(info, row.position, parents[static_cast<int>(ControlParent::Create)]);
    bar->setGeometry(kTrackBarX, top, kTrackBarWidth, kTrackBarHeight);
  }
  // Keep every label beneath the focusable controls of its group.
  for (QLabel* label : content_->findChildren<QLabel*>()) label->lower();

  scrollArea_->setWidget(content_);
}

// Scroll bars have no label; each is named after what it scrolls.
void TForm1::NameScrollBars() {
  const struct {
    QAbstractScrollArea* area;
    const char* owner;
  } kAreas[] = {
      {scrollArea_, "Window"},
      {memoDescription_, "Description"},
      {findChild<QPlainTextEdit*>(QStringLiteral("Memo_Help")), "Help"},
  };
  for (const auto& [area, owner] : kAreas) {
    const QString name = QString::fromLatin1(owner);
    area->verticalScrollBar()->setAccessibleName(name + QStringLiteral(", vertical scroll bar"));
    area->horizontalScrollBar()->setAccessibleName(name +
                                                   QStringLiteral(", horizontal scroll bar"));
  }
}

void TForm1::CollectControls() {
  for (int i = 0; i < kTextFieldCount; ++i) {
    const TextField& field = kTextFields[i];
    auto* edit =
        findChild<CarTextField*>(QStringLiteral("Edit_") + QString::fromLatin1(field.name));
    Q_ASSERT(edit);
    textEdits_.emplace_back(field.member, edit);
  }
  for (int i = 0; i < kParameterCount; ++i) {
    const QString name = QString::fromLatin1(kParameters[i].name);
    parameterEdits_[i] = findChild<CarTextField*>(QStringLiteral("Edit_") + name);
    trackBars_[i] = findChild<TrackBar*>(QStringLiteral("TrackBar_") + name);
  }
  constexpr bool CarDefinition::*kFlags[] = {
      &CarDefinition::antislide_1, &CarDefinition::antislide_2, &CarDefinition::antislide_3};
  for (int i = 0; i < 3; ++i) {
    antislide_.emplace_back(
        kFlags[i], findChild<QCheckBox*>(QStringLiteral("CheckBox_antislide_%1").arg(i + 1)));
  }
  memoDescription_ = findChild<CarTextBox*>(QStringLiteral("Memo_Description"));
  labelTopSpeed_ = findChild<QLabel*>(QStringLiteral("Label_TopSpeed"));
  editName_ = findChild<CarTextField*>(QStringLiteral("Edit_Name"));
}

// A screen reader names each control after its label; a label's buddy also lets
// assistive technology relate the two.
void TForm1::NameControls() {
  for (const AccessibleLabel& a : AccessibleLabels()) {
    auto* control = findChild<QWidget*>(QString::fromUtf8(a.control));
    Q_ASSERT(control);
    control->setAccessibleName(QString::fromUtf8(a.name));
    if (*a.label) findChild<QLabel*>(QString::fromUtf8(a.label))->setBuddy(control);
  }
  const auto rows = ParameterRows();
  for (int i = 0; i < kParameterCount; ++i) {
    const QString caption = QString::fromUtf8(rows[i].caption);
    findChild<QLabel*>(QString::fromUtf8(rows[i].labelName))->setBuddy(parameterEdits_[i]);
    parameterEdits_[i]->setAccessibleName(caption);
    trackBars_[i]->setAccessibleName(caption);
  }
}

void TForm1::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const char* name : TabOrder()) {
    auto* w = findChild<QWidget*>(QString::fromUtf8(name));
    Q_ASSERT(w);
    if (previous) setTabOrder(previous, w);
    previous = w;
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
