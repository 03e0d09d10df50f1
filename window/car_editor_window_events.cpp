// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QUrl>
#include <exception>
#include <optional>

#include "car_editor_window.h"
#include "car_error.h"
#include "car_text_field.h"
#include "message_text.h"
#include "track_bar.h"
#include "ui_car_editor_window.h"

namespace qv {
namespace {

// Scrolls by the least amount that shows pixels first..last, the first of them
// where both do not fit.
void ScrollToShow(QScrollBar& bar, int first, int last, int viewSize) {
  if (last >= bar.value() + viewSize) bar.setValue(last + 1 - viewSize);
  if (first < bar.value()) bar.setValue(first);
}

}  // namespace

void CarEditorWindow::wireEvents() {
  connect(ui_->Button_Load, &QPushButton::clicked, this, &CarEditorWindow::loadCar);
  connect(ui_->Button_Save, &QPushButton::clicked, this, &CarEditorWindow::saveCar);
  connect(ui_->Button_Exit, &QPushButton::clicked, this, &CarEditorWindow::exitEditor);
  // Only moves by the user reach a trackbar's handler: actionTriggered comes from
  // mouse, keys, the wheel (only while the trackbar has the focus) and a value
  // set by assistive technology (TrackBar::MoveByUser), the thumb already at the
  // new position, and a drag ends with one more report. Positions set by the
  // program emit neither.
  for (Parameter p : kAllParameters) {
    TrackBar* bar = trackBars_[static_cast<int>(p)];
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, p](int action) {
      if (action != QAbstractSlider::SliderNoAction) moveTrackBar(p);
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, p] { moveTrackBar(p); });
  }

  focusConnection_ =
      connect(qApp, &QApplication::focusChanged, this, &CarEditorWindow::followFocus);
  qApp->installEventFilter(this);
}

// The whole control, border included: ensureWidgetVisible would settle for the
// caret of a text field.
void CarEditorWindow::scrollIntoView(const QWidget& control) {
  const QRect area(control.mapTo(ui_->Content, QPoint(0, 0)), control.size());
  const QSize view = ui_->ScrollBox->viewport()->size();
  ScrollToShow(*ui_->ScrollBox->horizontalScrollBar(), area.left(), area.right(), view.width());
  ScrollToShow(*ui_->ScrollBox->verticalScrollBar(), area.top(), area.bottom(), view.height());
}

bool CarEditorWindow::guarded(const std::function<void()>& handler) noexcept {
  QString message;
  try {
    handler();
    return true;
  } catch (const CarError& e) {
    message = CoreMessageText(e);
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  }
  try {
    dialogs_.Error(title_, ErrorBoxText(message));
  } catch (...) {
    // Nothing may cross the event loop; a box that cannot be shown is lost.
  }
  return false;
}

// A parameter field is left when the focus moves to another control of this
// window; switching to another program or a modal box is no leave.
void CarEditorWindow::followFocus(QWidget* old, QWidget* now) {
  if (now == nullptr || now == old || now->window() != this) return;
  if (ui_->Content->isAncestorOf(now)) scrollIntoView(*now);
  for (Parameter p : kAllParameters) {
    if (old != parameterEdits_[static_cast<int>(p)]) continue;
    if (!leaveParameterField(p) && focusInReason_ == Qt::MouseFocusReason) {
      // A click moved the focus: drop its press, still on its way (see
      // dropMousePress_). Whatever comes back through the loop re-arms clicks.
      dropMousePress_ = true;
      QMetaObject::invokeMethod(
          this, [this] { dropMousePress_ = false; }, Qt::QueuedConnection);
    }
    return;
  }
}

namespace {

// The local file a drag brings, when it brings exactly one and nothing else.
std::optional<QString> OneLocalFile(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return urls.front().toLocalFile();
}

bool BringsLocalFiles(const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) return true;
  }
  return false;
}

}  // namespace

// A drag of local files anywhere on the window is this window's: one file is
// opened when dropped, several are refused, also over a text field that would
// otherwise take their names as text. Other data goes on to the control below.
bool CarEditorWindow::handleFileDrag(QEvent* event) {
  auto* drag = static_cast<QDropEvent*>(event);
  const QMimeData* data = drag->mimeData();
  if (!data || !BringsLocalFiles(*data)) return false;
  const std::optional<QString> file = OneLocalFile(*data);
  if (!file) {
    drag->ignore();
    return true;
  }
  drag->setDropAction(Qt::CopyAction);
  drag->accept();
  if (event->type() == QEvent::Drop) {
    // The loading shows modal messages; the drag's source is answered first.
    QMetaObject::invokeMethod(
        this, [this, path = *file] { openCarFile(path); }, Qt::QueuedConnection);
  }
  return true;
}

bool CarEditorWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
      watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
      handleFileDrag(event)) {
    return true;
  }
  // Focus-in is sent before focusChanged: remember why the focus moves.
  if (type == QEvent::FocusIn) focusInReason_ = static_cast<QFocusEvent*>(event)->reason();
  // Enter presses the push button that has the focus, as Space does; outside a
  // dialog Qt leaves Enter to the buttons' auto-default, which would also change
  // how some styles draw them.
  if (type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && button->window() == this && button->hasFocus() && !key->isAutoRepeat() &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      button->click();
      return true;
    }
  }
  if (dropMousePress_ &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
    dropMousePress_ = false;
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CarEditorWindow::closeEvent(QCloseEvent* event) {
  // Closing the window is Exit, with its question.
  if (!ending_) guarded([&] { ending_ = mayDiscardChanges(); });
  if (!ending_) {
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

}  // namespace qv
