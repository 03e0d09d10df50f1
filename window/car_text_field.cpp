#include "car_text_field.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>
#include <algorithm>

#include "cp1252.h"
#include "cp1252_input.h"
#include "held_text.h"

namespace qv {

// QLineEdit checks every change with its validator, whichever way the text came
// in. An edit with a character outside the code page is turned back whole, which
// keeps the undo history, and made again without it once the event is handled.
class CarTextField::Guard : public QValidator {
 public:
  explicit Guard(CarTextField* field) : QValidator(field), field_(field) {}

  State validate(QString& input, int&) const override {
    if (IsCp1252Text(input)) return Acceptable;
    field_->NoteRefusal(input);
    return Invalid;
  }

 private:
  CarTextField* field_;
};

CarTextField::CarTextField(QWidget* parent) : QLineEdit(parent) {
  setValidator(new Guard(this));
  setMaxLength(static_cast<int>(kFieldCapacity));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (IsCp1252Text(text)) {
      accepted_ = text;
      return;
    }
    // A text set from outside an edit, as assistive technology does, is not
    // turned back by the validator; it is cleaned here, at the cost of the undo
    // history.
    refusal_.reset();
    const SplitInput split = SplitForCarFile(text);
    setText(split.kept);
    TellRefused(*this, cursorRect(), split.refused);
    emit refused(split.refused);
  });
}

CarTextField::~CarTextField() = default;

std::string CarTextField::CarText() const { return held_ ? *held_ : QStringToCp1252(text()); }

void CarTextField::SetCarText(const std::string& bytes) {
  refusal_.reset();
  if (bytes.size() > kFieldCapacity) {
    held_ = bytes;
    const QString notice = HeldNotice(bytes.size());
    setReadOnly(true);
    setText(notice);
    setCursorPosition(0);  // the notice read from its start, not scrolled to its end
    setToolTip(notice);
    setAccessibleDescription(notice);
    return;
  }
  if (held_) Discard();
  setText(Cp1252ToQString(bytes));
}

void CarTextField::Discard() {
  held_.reset();
  setReadOnly(false);
  setToolTip({});
  setAccessibleDescription({});
  clear();
}

void CarTextField::NoteRefusal(const QString& edited) {
  // The edit is what lies between the common start and the common end of the
  // text before it and after it.
  const qsizetype before = accepted_.size(), after = edited.size();
  const qsizetype shorter = std::min(before, after);
  qsizetype start = 0;
  while (start < shorter && accepted_[start] == edited[start]) ++start;
  qsizetype end = 0;
  while (end < shorter - start && accepted_[before - 1 - end] == edited[after - 1 - end]) ++end;
  const SplitInput split = SplitForCarFile(edited.mid(start, after - start - end));
  refusal_ = Refusal{static_cast<int>(start), static_cast<int>(before - start - end), split.kept,
                     split.refused};
}

void CarTextField::RedoRefusedEdit() {
  if (!refusal_) return;
  const Refusal r = *refusal_;
  refusal_.reset();
  if (!r.kept.isEmpty()) {
    setCursorPosition(r.from);
    if (r.removed > 0) setSelection(r.from, r.removed);
    insert(r.kept);
  }
  TellRefused(*this, cursorRect(), r.refused);
  emit refused(r.refused);
}

bool CarTextField::event(QEvent* event) {
  const bool handled = QLineEdit::event(event);
  RedoRefusedEdit();
  return handled;
}

void CarTextField::keyPressEvent(QKeyEvent* event) {
  if (held_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
    Discard();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CarTextField::contextMenuEvent(QContextMenuEvent* event) {
  // The menu's Paste runs after this event has been handled, as the menu's own.
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu, &QMenu::triggered, this, &CarTextField::RedoRefusedEdit);
  menu->popup(event->globalPos());
}

}  // namespace qv
