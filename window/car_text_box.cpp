// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_text_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "line_breaks.h"
#include "storable_input.h"
#include "windows_1252_qstring.h"

namespace qv {

CarTextBox::CarTextBox(QWidget* parent) : CarTextBoxBase(parent) {
  // Tab moves on to the next control; the description never holds a tab typed here.
  setTabChangesFocus(true);
  // contentsChange comes while the document is still being changed; it is
  // checked, and mended, once contentsChanged says the change is complete.
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { NoteChange(position, added); });
  connect(document(), &QTextDocument::contentsChanged, this, &CarTextBox::CheckChange);
}

void CarTextBox::NoteChange(int position, int added) {
  if (checking_ || added <= 0) return;
  checkFrom_ = checkFrom_ < 0 ? position : std::min(checkFrom_, position);
  checkTo_ = std::max(checkTo_, position + added);
}

void CarTextBox::CheckChange() {
  if (checking_ || checkFrom_ < 0) return;
  const QScopedValueRollback<bool> busy(checking_, true);
  QTextDocument& doc = *document();
  const int from = checkFrom_;
  // The document's last character is the paragraph separator it always ends with.
  const int to = std::min(checkTo_, doc.characterCount() - 1);
  checkFrom_ = checkTo_ = -1;
  if (IsHeld()) {
    // A held box shows no text; nothing may be put into it.
    if (!doc.isEmpty()) Empty();
    return;
  }
  struct Cut {
    int at, length;
    bool lineBreak;
  };
  std::vector<Cut> cuts;
  QString lacking;
  for (int at = from; at < to; ++at) {
    const QChar c = doc.characterAt(at);
    // Ctrl-Z is in the code page, but it would end the car file where it stands.
    if (c == QChar::ParagraphSeparator || (IsCp1252(c) && c.unicode() != kCtrlZ)) continue;
    const bool pair =
        c.isHighSurrogate() && at + 1 < to && doc.characterAt(at + 1).isLowSurrogate();
    const int length = pair ? 2 : 1;
    cuts.push_back({at, length, c == QChar::LineSeparator});
    if (c != QChar::LineSeparator) {
      for (int i = 0; i < length; ++i) lacking += doc.characterAt(at + i);
    }
    at += length - 1;
  }
  if (cuts.empty()) return;
  // One step of the undo history with the change that brought them.
  QTextCursor edit(&doc);
  edit.joinPreviousEditBlock();
  for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
    edit.setPosition(cut->at);
    edit.setPosition(cut->at + cut->length, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
    if (cut->lineBreak) edit.insertBlock();
  }
  edit.endEditBlock();
  if (!lacking.isEmpty()) Refused(SplitForCarFile(lacking).refused);
}

TextLines CarTextBox::Lines() const {
  if (held()) return *held();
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
    Hold(std::move(lines), characters - 1);
    return;
  }
  if (IsHeld()) Discard();
  QString text;
  text.reserve(static_cast<qsizetype>(characters));
  bool first = true;
  for (const std::string_view line : lines) {
    if (!std::exchange(first, false)) text += u'\n';
    text += Cp1252ToQString(line);
  }
  setPlainText(text);
}

void CarTextBox::Refused(const QString& characters) {
  TellRefusal(characters);
  emit refused(characters);
}

void CarTextBox::keyPressEvent(QKeyEvent* event) {
  // A held box is read-only: its keys go on to discard it.
  const QString typed = event->text();
  if (!isReadOnly() && !typed.isEmpty() && !IsCp1252Text(typed)) {
    const SplitInput split = SplitForCarFile(typed);
    if (!split.kept.isEmpty()) insertPlainText(split.kept);
    Refused(split.refused);
    event->accept();
    return;
  }
  CarTextBoxBase::keyPressEvent(event);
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
