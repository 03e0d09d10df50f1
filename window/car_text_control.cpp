// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_text_control.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <QToolTip>
#include <string>
#include <type_traits>

#include "accessible_announcer.h"
#include "packed_text_lines.h"
#include "storable_input.h"

namespace qv {
namespace {

// How long a refusal made by an item of the right-click menu (its Paste) waits
// after the menu has closed: closing the menu, and the pointer's crossing into
// the window that follows, hide every tool tip shown before.
constexpr int kTellAfterMenuMs = 250;

// A refusal is shown as a tool tip at the caret, so it is neither silent nor only
// a beep. Qt does not report the tool tip as shown, so a screen reader is told
// the same words itself.
void ShowAt(QWidget& control, const QRect& where, const QString& message) {
  QToolTip::showText(control.mapToGlobal(where.bottomLeft()), message, &control, where, 5000);
  Announce(control, message);
}

}  // namespace

QString FieldFullText() {
  return QStringLiteral("A field holds at most %1 characters: the rest was not taken")
      .arg(QLocale().toString(static_cast<qulonglong>(kFieldCapacity)));
}

QString HeldNotice(std::size_t characters) {
  // It begins with words: cut short in a narrow field, it must not read like a value.
  return QStringLiteral(
             "Too long to edit here: %1 characters, kept as loaded and saved "
             "unchanged. Press Delete to discard them.")
      .arg(QLocale().toString(static_cast<qulonglong>(characters)));
}

template <class Control, class Text>
CarTextControl<Control, Text>::CarTextControl(QWidget* parent) : Control(parent) {}

template <class Control, class Text>
void CarTextControl<Control, Text>::Empty() {
  // QLineEdit::clear() would be undone by Ctrl+Z.
  if constexpr (std::is_base_of_v<QLineEdit, Control>) {
    this->setText(QString());
  } else {
    this->setPlainText(QString());
  }
}

template <class Control, class Text>
void CarTextControl<Control, Text>::Hold(Text text, std::size_t characters) {
  held_ = std::move(text);
  ++holdCount_;
  const QString notice = HeldNotice(characters);
  this->setReadOnly(true);
  Empty();
  this->setPlaceholderText(notice);
  this->setToolTip(notice);
  this->setAccessibleDescription(notice);
  HoldChanged();
}

template <class Control, class Text>
void CarTextControl<Control, Text>::Discard() {
  held_.reset();
  ++holdCount_;
  this->setReadOnly(false);
  this->setPlaceholderText(QString());
  this->setToolTip(QString());
  this->setAccessibleDescription(QString());
  Empty();  // the held text is gone, not edited away
  HoldChanged();
}

template <class Control, class Text>
void CarTextControl<Control, Text>::TellRefusal(const QString& refused, bool cut) {
  QStringList why;
  if (!refused.isEmpty()) why << RefusalText(refused);
  if (cut) why << FieldFullText();
  const QString message = why.join(u'\n');
  const qint64 wait = menuClosed_.isValid() ? kTellAfterMenuMs - menuClosed_.elapsed() : 0;
  if (wait <= 0) {
    ShowAt(*this, this->cursorRect(), message);
    return;
  }
  // The caret is asked where it is by then.
  QTimer::singleShot(wait, this, [this, message] { ShowAt(*this, this->cursorRect(), message); });
}

template <class Control, class Text>
void CarTextControl<Control, Text>::keyPressEvent(QKeyEvent* event) {
  if (held_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
    Discard();
    event->accept();
    return;
  }
  Control::keyPressEvent(event);
}

template <class Control, class Text>
void CarTextControl<Control, Text>::contextMenuEvent(QContextMenuEvent* event) {
  // The menu's Paste runs after this event has been handled, as the menu's own.
  QMenu* menu;
  if constexpr (std::is_base_of_v<QLineEdit, Control>) {
    menu = this->createStandardContextMenu();
  } else {
    menu = this->createStandardContextMenu(event->pos());
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(menu, &QMenu::aboutToHide, this, [this] { menuClosed_.start(); });
  menu->popup(event->globalPos());
}

template class CarTextControl<QLineEdit, std::string>;
template class CarTextControl<QPlainTextEdit, TextLines>;

}  // namespace qv
