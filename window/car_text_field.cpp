// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_text_field.h"

#include <QValidator>
#include <algorithm>

#include "storable_input.h"
#include "windows_1252_qstring.h"

namespace qv {

namespace {

constexpr int kEditLimit = 2 * static_cast<int>(kFieldCapacity) + 1;

}  // namespace

// QLineEdit checks every change with its validator, whichever way the text came
// in. An edit with a character outside the code page, or one that overfills the
// field, is turned back whole, which keeps the undo history, and made again
// without those characters once the event is handled.
class CarTextField::Guard : public QValidator {
 public:
  explicit Guard(CarTextField* field) : QValidator(field), field_(field) {}

  State validate(QString& input, int&) const override {
    if (field_->Fits(input)) return Acceptable;
    field_->NoteRefusal(input);
    return Invalid;
  }

 private:
  CarTextField* field_;
};

CarTextField::CarTextField(QWidget* parent) : CarTextFieldBase(parent) {
  setValidator(new Guard(this));
  // QLineEdit cuts what goes beyond its own limit without a word, before the
  // guard sees it; above the capacity, that limit lets the guard see an edit
  // overfill the field and say so. It stays low enough that a huge paste costs
  // little: QLineEdit records undo steps per character.
  setMaxLength(kEditLimit);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    // A held field shows no text; assistive technology may still set one, which
    // a read-only QLineEdit does not stop.
    if (IsHeld() && !text.isEmpty()) {
      Empty();
      return;
    }
    if (Fits(text)) {
      accepted_ = text;
      return;
    }
    // A text set from outside an edit, as assistive technology does, is not
    // turned back by the validator; it is cleaned here, at the cost of the undo
    // history.
    refusal_.reset();
    const SplitInput split = SplitForCarFile(text, lines_);
    const bool cut = static_cast<size_t>(split.kept.size()) > kFieldCapacity;
    setText(split.kept.left(static_cast<qsizetype>(kFieldCapacity)));
    Tell(split.refused, cut);
  });
}

CarTextField::~CarTextField() = default;

void CarTextField::SetSharesLine() { lines_ = Lines::kWord; }

bool CarTextField::Fits(const QString& text) const {
  return static_cast<size_t>(text.size()) <= kFieldCapacity && IsCarFileText(text, lines_);
}

std::string CarTextField::CarText() const { return held() ? *held() : QStringToCp1252(text()); }

void CarTextField::SetCarText(const std::string& bytes) {
  refusal_.reset();
  if (bytes.size() > kFieldCapacity) {
    Hold(bytes, bytes.size());
    return;
  }
  if (IsHeld()) Discard();
  setText(Cp1252ToQString(bytes));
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
  SplitInput split = SplitForCarFile(edited.mid(start, after - start - end), lines_);
  const qsizetype removed = before - start - end;
  const qsizetype room = static_cast<qsizetype>(kFieldCapacity) - (before - removed);
  // An edit that reached QLineEdit's limit may have lost its end there already.
  const bool cut = split.kept.size() > room || after >= kEditLimit;
  if (cut) split.kept.truncate(std::max<qsizetype>(room, 0));
  refusal_ =
      Refusal{static_cast<int>(start), static_cast<int>(removed), split.kept, split.refused, cut};
  // An edit made from outside an event of the field (the right-click menu's
  // Paste, assistive technology checking its text first) is made again once
  // control is back in the event loop; within an event, event() does it first.
  QMetaObject::invokeMethod(this, &CarTextField::RedoRefusedEdit, Qt::QueuedConnection);
}

void CarTextField::Tell(const QString& refused, bool cut) {
  TellRefusal(refused, cut);
  emit this->refused(refused);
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
  Tell(r.refused, r.cut);
}

bool CarTextField::event(QEvent* event) {
  const bool handled = QLineEdit::event(event);
  RedoRefusedEdit();
  return handled;
}

}  // namespace qv
