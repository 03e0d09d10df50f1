#include "car_text_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <utility>

#include "cp1252.h"
#include "cp1252_input.h"
#include "held_text.h"

namespace qv {

CarTextBox::CarTextBox(QWidget* parent) : QPlainTextEdit(parent) {
  // Tab moves on to the next control; the description never holds a tab typed here.
  setTabChangesFocus(true);
}

TextLines CarTextBox::Lines() const {
  if (held_) return *held_;
  TextLines lines;
  // Block by block: toPlainText() would turn no-break spaces into spaces.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    lines.push_back(QStringToCp1252(block.text()));
  }
  return lines;
}

void CarTextBox::SetLines(TextLines lines) {
  const size_t characters = lines.empty() ? 0 : lines.JoinedSize(1) + 1;
  if (characters > kDescriptionCapacity) {
    held_ = std::move(lines);
    const QString notice = HeldNotice(characters - 1);
    setReadOnly(true);
    setPlainText(notice);
    DescribeHeld(*this, notice);
    return;
  }
  if (held_) Discard();
  QString text;
  text.reserve(static_cast<qsizetype>(characters));
  bool first = true;
  for (const std::string_view line : lines) {
    if (!std::exchange(first, false)) text += u'\n';
    text += Cp1252ToQString(line);
  }
  setPlainText(text);
}

void CarTextBox::Discard() {
  held_.reset();
  setReadOnly(false);
  DescribeHeld(*this, {});
  clear();
}

void CarTextBox::Refused(const QString& characters) {
  TellAtField(*this, cursorRect(), RefusalText(characters));
  emit refused(characters);
}

void CarTextBox::keyPressEvent(QKeyEvent* event) {
  if (held_ && DiscardsHeld(*event)) {
    Discard();
    event->accept();
    return;
  }
  const QString typed = event->text();
  if (!isReadOnly() && !typed.isEmpty() && !IsCp1252Text(typed)) {
    const SplitInput split = SplitForCarFile(typed);
    if (!split.kept.isEmpty()) insertPlainText(split.kept);
    Refused(split.refused);
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void CarTextBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (IsCp1252Text(commit)) return QPlainTextEdit::inputMethodEvent(event);
  const SplitInput split = SplitForCarFile(commit);
  QInputMethodEvent kept(event->preeditString(), event->attributes());
  kept.setCommitString(split.kept, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&kept);
  event->accept();
  Refused(split.refused);
}

// Pastes, drops and the middle-click paste of the selection all come through here.
void CarTextBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText() || IsCp1252Text(source->text())) {
    return QPlainTextEdit::insertFromMimeData(source);
  }
  const SplitInput split = SplitForCarFile(source->text());
  QMimeData kept;
  kept.setText(split.kept);
  QPlainTextEdit::insertFromMimeData(&kept);
  Refused(split.refused);
}

}  // namespace qv
