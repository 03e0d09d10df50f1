/*
 * A single-line text widget that edits and draws its text itself instead of using QLineEdit: it
 * keeps the text, caret, anchor and scroll offset, takes only text that IsCp1252Text accepts, and
 * records each edit as a step for undo and redo. Key, mouse and input-method events end in
 * MoveCaret or Replace, and both go through AfterCaretChange, which rescrolls, restarts the caret
 * blink and repaints. Widths come from per-character measurements, for Latin-1 characters cached
 * in a table that all fields of one font share, and scrolling, hit testing and painting walk only
 * about a field's width of characters, so a very long text stays cheap. Painting draws a cached
 * frame pixmap, then the text in three runs around the selection, then the caret.
 */
#include "line_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>
#include <memory>

#include "cp1252.h"

namespace qv {
namespace {

// The inner margins a QLineEdit keeps between its frame and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Control characters would paint as boxes of the font's own width; QLineEdit shows blanks.
QChar Shown(QChar c) {
  const char16_t u = c.unicode();
  // Covers the C0 controls, DEL and the C1 range up to 0x9F; a tab (0x09), for example, is
  // measured and painted as a blank.
  return (u < 0x20 || (u >= 0x7F && u < 0xA0)) ? QChar(u' ') : c;
}

// Only C0 controls and DEL are stripped from typed text; C1 characters are not caught here.
bool IsTypedControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// Word moves stop where QLineEdit's do: a run of punctuation counts as a word of its
// own, and the blanks after a word belong to it.
enum class CharClass { Space, Separator, Word };

CharClass ClassOf(QChar c) {
  if (c.isSpace()) return CharClass::Space;
  static constexpr char16_t kSeparators[] = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
  const char16_t u = c.unicode();
  // The array includes its terminating zero, which the check below skips so that a NUL character
  // counts as a word letter, not a separator.
  for (char16_t s : kSeparators) {
    if (s != 0 && s == u) return CharClass::Separator;
  }
  return CharClass::Word;
}

// Example with "ab, cd": from 0 the letters end at 2 and no blank follows, giving 2; from 2 the
// comma run ends at 3 and the blank after it is skipped, giving 4.
int NextWord(const QString& text, int pos) {
  const int n = static_cast<int>(text.size());
  if (pos < n && ClassOf(text[pos]) == CharClass::Separator) {
    while (pos < n && ClassOf(text[pos]) == CharClass::Separator) ++pos;
  } else {
    while (pos < n && ClassOf(text[pos]) == CharClass::Word) ++pos;
  }
  while (pos < n && ClassOf(text[pos]) == CharClass::Space) ++pos;
  return pos;
}

// The mirror of NextWord, blanks first: in "ab, cd" from 4 the blank at 3 is skipped, then the
// comma, giving 2; at the start of a line of only blanks it returns 0.
int PreviousWord(const QString& text, int pos) {
  while (pos > 0 && ClassOf(text[pos - 1]) == CharClass::Space) --pos;
  if (pos > 0 && ClassOf(text[pos - 1]) == CharClass::Separator) {
    while (pos > 0 && ClassOf(text[pos - 1]) == CharClass::Separator) --pos;
  } else {
    while (pos > 0 && ClassOf(text[pos - 1]) == CharClass::Word) --pos;
  }
  return pos;
}

// A pasted text keeps its first line, as QLineEdit's does.
QString FirstLine(const QString& text) {
  // Either line end counts, so "a\r\nb" gives "a"; a text with neither comes back whole.
  const auto end =
      std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
  return end == text.end() ? text : text.left(end - text.begin());
}

enum class Move { CharBack, CharForward, WordBack, WordForward, Start, End };

struct MoveKey {
  QKeySequence::StandardKey key;
  Move move;
  bool extend;
};

// MoveOf takes the first row that matches; as the field has one line, the line, block and document
// keys all move to its start or end.
constexpr MoveKey kMoveKeys[] = {
    {QKeySequence::MoveToPreviousChar, Move::CharBack, false},
    {QKeySequence::MoveToNextChar, Move::CharForward, false},
    {QKeySequence::SelectPreviousChar, Move::CharBack, true},
    {QKeySequence::SelectNextChar, Move::CharForward, true},
    {QKeySequence::MoveToPreviousWord, Move::WordBack, false},
    {QKeySequence::MoveToNextWord, Move::WordForward, false},
    {QKeySequence::SelectPreviousWord, Move::WordBack, true},
    {QKeySequence::SelectNextWord, Move::WordForward, true},
    {QKeySequence::MoveToStartOfLine, Move::Start, false},
    {QKeySequence::MoveToEndOfLine, Move::End, false},
    {QKeySequence::SelectStartOfLine, Move::Start, true},
    {QKeySequence::SelectEndOfLine, Move::End, true},
    {QKeySequence::MoveToStartOfBlock, Move::Start, false},
    {QKeySequence::MoveToEndOfBlock, Move::End, false},
    {QKeySequence::SelectStartOfBlock, Move::Start, true},
    {QKeySequence::SelectEndOfBlock, Move::End, true},
    {QKeySequence::MoveToStartOfDocument, Move::Start, false},
    {QKeySequence::MoveToEndOfDocument, Move::End, false},
    {QKeySequence::SelectStartOfDocument, Move::Start, true},
    {QKeySequence::SelectEndOfDocument, Move::End, true},
};

struct CommandKey {
  QKeySequence::StandardKey key;
  bool edits;
};

// Index into kCommandKeys and kCommandActions alike.
constexpr CommandKey kCommandKeys[] = {
    {QKeySequence::Undo, true},
    {QKeySequence::Redo, true},
    {QKeySequence::SelectAll, false},
    {QKeySequence::Copy, false},
    {QKeySequence::Cut, true},
    {QKeySequence::Paste, true},
    {QKeySequence::Delete, true},
    {QKeySequence::Backspace, true},
    {QKeySequence::DeleteStartOfWord, true},
    {QKeySequence::DeleteEndOfWord, true},
};

// Returns the index of the first matching row, or -1 when the key is no command.
int CommandOf(const QKeyEvent* event) {
  for (size_t i = 0; i < std::size(kCommandKeys); ++i) {
    if (event->matches(kCommandKeys[i].key)) return static_cast<int>(i);
  }
  return -1;
}

const MoveKey* MoveOf(const QKeyEvent* event) {
  for (const MoveKey& row : kMoveKeys) {
    if (event->matches(row.key)) return &row;
  }
  return nullptr;
}

// The text a key would type, or empty when the key types nothing. Ctrl without Alt
// is a command; Ctrl+Alt is AltGr on some keyboards and types.
QString TypedText(const QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) return {};
  // Meta chords are never typing, whatever text the event carries.
  if (mods & Qt::MetaModifier) return {};
  return event->text();
}

QString WithoutControls(QString text) {
  text.removeIf(IsTypedControl);
  return text;
}

// The window's thirty fields share one font; each measuring the same letters again
// would make painting them dearer than painting QLineEdits. A table is never freed,
// and there are only as many as fonts in use.
std::array<qreal, 256>& SharedNarrowWidths(qreal dpi, const QFont& font) {
  struct Table {
    qreal dpi;
    QFont font;
    std::array<qreal, 256> widths;
  };
  // Each table lives behind a unique_ptr, so its address stays fixed when the vector grows; a
  // field keeps a pointer to its table in narrowWidths_ across calls.
  static std::vector<std::unique_ptr<Table>> tables;
  for (const auto& table : tables) {
    if (table->dpi == dpi && table->font == font) return table->widths;
  }
  tables.push_back(std::make_unique<Table>(Table{dpi, font, {}}));
  // -1 marks a width not yet measured; CharWidth fills entries as characters are first met.
  tables.back()->widths.fill(-1);
  return tables.back()->widths;
}

}  // namespace

LineField::LineField(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  // Caret and anchor both start at the end, so a new field shows no selection.
  caret_ = anchor_ = static_cast<int>(text_.size());
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // With key compression, Qt may deliver several queued key presses as one event carrying their
  // joined text, which keyPressEvent inserts as one string.
  setAttribute(Qt::WA_KeyCompression);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setCursor(Qt::IBeamCursor);
}

// A new text drops the whole undo history and emits no textEdited, unlike edits through Replace;
// scroll_ is reset so that AfterCaretChange scrolls anew to the caret at the end.
void LineField::setText(const QString& text) {
  text_ = text;
  caret_ = anchor_ = static_cast<int>(text_.size());
  steps_.clear();
  stepsDone_ = 0;
  typingRunOpen_ = false;
  scroll_ = 0;
  AfterCaretChange();
}

void LineField::selectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(text_.size());
  // Closing the typing run makes the next typed character start a new undo step instead of joining
  // the previous one.
  typingRunOpen_ = false;
  AfterCaretChange();
}

QString LineField::selectedText() const {
  const int from = std::min(anchor_, caret_);
  // Empty when anchor and caret coincide.
  return text_.mid(from, std::max(anchor_, caret_) - from);
}

void LineField::setCursorPosition(int position) { MoveCaret(position, false); }

// A read-only field takes no input-method events, shows an arrow instead of an I-beam, and closes
// the typing run.
void LineField::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
  typingRunOpen_ = false;
  update();
}

// ---- editing ----

void LineField::Replace(int from, int to, const QString& with, bool typing) {
  // Typing joins the last step only when no text is selected, no undone steps wait for redo, and
  // it continues right where the last typed text ended. Example: typing "a" at 3 records {3, "",
  // "a"}; typing "b" then at 4 meets 3 + 1 == 4 and makes the step's text "ab", so one undo
  // removes both.
  const bool joins = typing && typingRunOpen_ && from == to && stepsDone_ == steps_.size() &&
                     !steps_.empty() && steps_.back().typing &&
                     steps_.back().position + steps_.back().inserted.size() == from;
  if (joins) {
    steps_.back().inserted += with;
  } else {
    // A new edit discards the steps that were undone, so Redo cannot reach them again.
    steps_.resize(stepsDone_);
    // The removed text and the caret and anchor before the edit are stored so that Undo can put
    // all three back.
    steps_.push_back({from, text_.mid(from, to - from), with, anchor_, caret_, typing});
    ++stepsDone_;
  }
  text_.replace(from, to - from, with);
  caret_ = anchor_ = from + static_cast<int>(with.size());
  typingRunOpen_ = typing;
  AfterCaretChange();
  // Every edit, Undo and Redo emit the whole new text.
  emit textEdited(text_);
}

// All user edits but Undo and Redo come through here: text the cp1252 check rejects only beeps,
// and an empty insertion with no selection does nothing. Otherwise the selection, or the empty
// range at the caret, is replaced.
void LineField::InsertByUser(const QString& with, bool typing) {
  if (readOnly_) return;
  if (!IsCp1252Text(with)) {
    QApplication::beep();
    return;
  }
  if (with.isEmpty() && !hasSelectedText()) return;
  Replace(std::min(anchor_, caret_), std::max(anchor_, caret_), with, typing);
}

// Takes back the last done step by putting its removed text in place of its inserted text, and
// restores the caret and anchor recorded before it.
void LineField::Undo() {
  if (readOnly_ || stepsDone_ == 0) return;
  const Step& step = steps_[--stepsDone_];
  text_.replace(step.position, step.inserted.size(), step.removed);
  anchor_ = step.anchorBefore;
  caret_ = step.caretBefore;
  typingRunOpen_ = false;
  AfterCaretChange();
  emit textEdited(text_);
}

// Reapplies the next undone step; the caret lands after its inserted text, with no selection.
void LineField::Redo() {
  if (readOnly_ || stepsDone_ == steps_.size()) return;
  const Step& step = steps_[stepsDone_++];
  text_.replace(step.position, step.removed.size(), step.inserted);
  caret_ = anchor_ = step.position + static_cast<int>(step.inserted.size());
  typingRunOpen_ = false;
  AfterCaretChange();
  emit textEdited(text_);
}

void LineField::Copy() {
  // Without a selection the clipboard is left unchanged.
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void LineField::Cut() {
  if (readOnly_ || !hasSelectedText()) return;
  // The deletion goes through InsertByUser, so a cut is one undo step.
  Copy();
  DeleteSelection();
}

void LineField::Paste() {
  if (readOnly_) return;
  const QString pasted = QGuiApplication::clipboard()->text();
  // The whole clipboard text is checked before it is cut to its first line, so a rejected
  // character in a later line still refuses the paste.
  if (!IsCp1252Text(pasted)) {
    QApplication::beep();
    return;
  }
  InsertByUser(FirstLine(pasted), false);
}

void LineField::DeleteSelection() {
  // An empty insertion over the selection removes it as a step of its own.
  if (!readOnly_ && hasSelectedText()) InsertByUser({}, false);
}

void LineField::DeleteBack() {
  if (readOnly_) return;
  if (hasSelectedText()) return DeleteSelection();
  // Removes the one QChar before the caret; at position 0 nothing happens.
  if (caret_ > 0) Replace(caret_ - 1, caret_, {}, false);
}

void LineField::DeleteForward() {
  if (readOnly_) return;
  if (hasSelectedText()) return DeleteSelection();
  if (caret_ < text_.size()) Replace(caret_, caret_ + 1, {}, false);
}

void LineField::DeleteWordBack() {
  if (readOnly_) return;
  if (hasSelectedText()) return DeleteSelection();
  // Example: in "ab, cd" with the caret at 4, PreviousWord gives 2 and ", " is removed, leaving
  // "abcd".
  const int from = PreviousWord(text_, caret_);
  if (from < caret_) Replace(from, caret_, {}, false);
}

void LineField::DeleteWordForward() {
  if (readOnly_) return;
  if (hasSelectedText()) return DeleteSelection();
  const int to = NextWord(text_, caret_);
  if (to > caret_) Replace(caret_, to, {}, false);
}

void LineField::MoveCaret(int position, bool extend) {
  // Any position is clamped into the text; without `extend` the selection collapses onto the
  // caret.
  caret_ = std::clamp(position, 0, static_cast<int>(text_.size()));
  if (!extend) anchor_ = caret_;
  typingRunOpen_ = false;
  AfterCaretChange();
}

void LineField::AfterCaretChange() {
  // The scroll is settled before the repaint is asked for, so painting sees the caret in view.
  ScrollToCaret();
  RestartBlink();
  update();
  // Only a focused field tells the input method, which then queries it again.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

// ---- keys ----

bool LineField::event(QEvent* event) {
  // Keys the field uses itself must not fire a shortcut of the window instead.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // In a read-only field printable keys are not claimed, so window shortcuts on them still work
    // there.
    if (CommandOf(key) >= 0 || MoveOf(key) != nullptr ||
        (!readOnly_ && !WithoutControls(TypedText(key)).isEmpty())) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void LineField::keyPressEvent(QKeyEvent* event) {
  using Command = void (LineField::*)();
  static constexpr Command kCommandActions[] = {
      &LineField::Undo,
      &LineField::Redo,
      &LineField::selectAll,
      &LineField::Copy,
      &LineField::Cut,
      &LineField::Paste,
      &LineField::DeleteForward,
      &LineField::DeleteBack,
      &LineField::DeleteWordBack,
      &LineField::DeleteWordForward,
  };
  // This checks only that both tables have the same length, not that their rows line up.
  static_assert(std::size(kCommandActions) == std::size(kCommandKeys));

  // The order is commands, then moves, then the keys left to the parent, then typing; a command
  // key therefore never types.
  const int command = CommandOf(event);
  if (command >= 0) {
    if (kCommandKeys[command].edits && readOnly_) return event->ignore();
    (this->*kCommandActions[command])();
    return event->accept();
  }
  if (const MoveKey* row = MoveOf(event)) {
    const int selStart = std::min(anchor_, caret_);
    const int selEnd = std::max(anchor_, caret_);
    int to = caret_;
    switch (row->move) {
      case Move::CharBack:
        // Without Shift, a left move over a selection collapses it to its start, as QLineEdit
        // does; otherwise the caret steps back one, and MoveCaret clamps at 0.
        to = (!row->extend && selStart != selEnd) ? selStart : caret_ - 1;
        break;
      case Move::CharForward:
        to = (!row->extend && selStart != selEnd) ? selEnd : caret_ + 1;
        break;
      case Move::WordBack:
        to = PreviousWord(text_, caret_);
        break;
      case Move::WordForward:
        to = NextWord(text_, caret_);
        break;
      case Move::Start:
        to = 0;
        break;
      case Move::End:
        to = static_cast<int>(text_.size());
        break;
    }
    MoveCaret(to, row->extend);
    return event->accept();
  }
  // The window's default button and Escape handling live in the parent.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return event->ignore();
    case Qt::Key_Backspace:
      // A Backspace the command table did not take is handled here; with Ctrl, or when read-only,
      // it goes to the parent.
      if (readOnly_ || (event->modifiers() & Qt::ControlModifier)) return event->ignore();
      DeleteBack();
      return event->accept();
    default:
      break;
  }
  const QString typed = TypedText(event);
  if (readOnly_ || typed.isEmpty()) return event->ignore();
  // A rejected character is accepted after the beep, so it reaches no other widget either.
  if (!IsCp1252Text(typed)) {
    QApplication::beep();
    return event->accept();
  }
  const QString kept = WithoutControls(typed);
  // A key whose text is only control characters is passed on untouched.
  if (kept.isEmpty()) return event->ignore();
  InsertByUser(kept, true);
  event->accept();
}

void LineField::inputMethodEvent(QInputMethodEvent* event) {
  // Only the commit string and the replacement range are used; preedit text is not shown.
  if (readOnly_) return event->ignore();
  const QString& commit = event->commitString();
  if (!IsCp1252Text(commit)) {
    QApplication::beep();
    return event->accept();
  }
  if (event->replacementLength() > 0) {
    // The method replaces characters around the caret, e.g. a composed accent.
    const int from = std::clamp(caret_ + event->replacementStart(), 0, int(text_.size()));
    const int to = std::clamp(from + event->replacementLength(), from, int(text_.size()));
    anchor_ = from;
    caret_ = to;
  }
  // An empty commit over a replacement range deletes that range.
  if (!commit.isEmpty() || hasSelectedText()) InsertByUser(commit, false);
  event->accept();
}

QVariant LineField::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Positions are relative to the part in view: a 10 MB surrounding text sent to the
  // input method on every caret move would cost more than the field itself.
  const int first = scroll_;
  // The window runs from the first character in view to whichever is later of the visible end and
  // the caret. Example: with scroll_ at 1000 and the caret at 1005, the cursor position reported
  // is 5.
  const int end = std::max(VisibleEnd(), caret_);
  // An anchor outside the window is reported at its nearest edge, so the reported selection is
  // only its part in view.
  const int anchor = std::clamp(anchor_, first, end);
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled() && !readOnly_;
    case Qt::ImCursorRectangle: {
      const QRect line = LineRect();
      return QRect(qRound(CaretX()), line.top(), 1, line.height());
    }
    case Qt::ImCursorPosition:
      return caret_ - first;
    case Qt::ImAnchorPosition:
      return anchor - first;
    case Qt::ImSurroundingText:
      return text_.mid(first, end - first);
    case Qt::ImCurrentSelection:
      return text_.mid(std::min(anchor, caret_), std::abs(anchor - caret_));
    case Qt::ImHints:
      return int(inputMethodHints());
    case Qt::ImFont:
      return font();
    default:
      return QWidget::inputMethodQuery(query);
  }
}

// ---- mouse ----

void LineField::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  const QPoint at = event->position().toPoint();
  // A press soon after a double click and close to where it happened is a triple click and selects
  // all.
  if (tripleClick_.isActive() &&
      (at - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
    selectAll();
    return;
  }
  dragging_ = true;
  // Shift extends the selection from the anchor instead of moving it.
  MoveCaret(PositionAt(at.x()), event->modifiers() & Qt::ShiftModifier);
}

void LineField::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const int x = event->position().toPoint().x();
  const QRect line = LineRect();
  // Past either edge the text scrolls one character per move, as in QLineEdit.
  int position = PositionAt(x);
  if (x < line.left() && scroll_ > 0) position = scroll_ - 1;
  // The position past the last visible character is clamped by MoveCaret and then brought into
  // view by ScrollToCaret.
  if (x > line.right()) position = VisibleEnd() + 1;
  MoveCaret(position, true);
}

void LineField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void LineField::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || text_.isEmpty()) return;
  const int n = static_cast<int>(text_.size());
  // A click past the end picks the last character, so the double click still selects its run.
  const int at = std::min(PositionAt(event->position().toPoint().x()), n - 1);
  const CharClass kind = ClassOf(text_[at]);
  int from = at;
  int to = at + 1;
  while (from > 0 && ClassOf(text_[from - 1]) == kind) --from;
  while (to < n && ClassOf(text_[to]) == kind) ++to;
  anchor_ = from;
  MoveCaret(to, true);
  dragging_ = false;
  tripleClickPoint_ = event->position().toPoint();
  // The timer's id only marks the triple-click window; timerEvent stops it at its first tick.
  tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void LineField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                       auto slot) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action =
        menu.addAction(shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut);
    action->setEnabled(enabled);
    // The field is the connection's context, so the slots run on it while the menu is open.
    connect(action, &QAction::triggered, this, slot);
  };
  const bool editable = !readOnly_;
  const bool selection = hasSelectedText();
  add(tr("&Undo"), QKeySequence::Undo, editable && stepsDone_ > 0, [this] { Undo(); });
  add(tr("&Redo"), QKeySequence::Redo, editable && stepsDone_ < steps_.size(), [this] { Redo(); });
  menu.addSeparator();
  add(tr("Cu&t"), QKeySequence::Cut, editable && selection, [this] { Cut(); });
  add(tr("&Copy"), QKeySequence::Copy, selection, [this] { Copy(); });
  add(tr("&Paste"), QKeySequence::Paste,
      editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { Paste(); });
  add(tr("Delete"), QKeySequence::UnknownKey, editable && selection, [this] { DeleteSelection(); });
  menu.addSeparator();
  add(tr("Select All"), QKeySequence::SelectAll,
      !text_.isEmpty() && std::abs(anchor_ - caret_) < text_.size(), [this] { selectAll(); });
  menu.exec(event->globalPos());
}

// ---- focus, blink, state ----

void LineField::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  // Keyboard focus selects everything, as in QLineEdit; a mouse press sets the caret itself
  // afterwards.
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason) {
    selectAll();
  }
  RestartBlink();
  update();
}

void LineField::focusOutEvent(QFocusEvent* event) {
  // The context menu and a switch to another program keep the selection to act on.
  const Qt::FocusReason reason = event->reason();
  // Any other reason collapses the selection onto the caret.
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) anchor_ = caret_;
  blink_.stop();
  caretShown_ = false;
  dragging_ = false;
  typingRunOpen_ = false;
  update();
}

void LineField::RestartBlink() {
  caretShown_ = hasFocus();
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    // Each tick toggles the caret, so a full blink takes the style's flash time; a flash time of 0
    // or less leaves the caret shown without blinking while focused.
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
}

void LineField::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caretShown_ = !caretShown_;
    update();
  } else if (event->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

void LineField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // Both width caches belong to the old font; the next CharWidth call looks up the table for the
    // new one.
    metrics_.reset();
    narrowWidths_ = nullptr;
    updateGeometry();
    ScrollToCaret();
  }
  if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange ||
      event->type() == QEvent::PaletteChange) {
    update();
  }
  QWidget::changeEvent(event);
}

void LineField::resizeEvent(QResizeEvent* event) {
  ScrollToCaret();
  QWidget::resizeEvent(event);
}

// ---- geometry ----

void LineField::InitStyleOption(QStyleOptionFrame* option) const {
  // Mirrors the frame option a QLineEdit passes to its style, so the style draws and sizes this
  // field alike.
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  if (readOnly_) option->state |= QStyle::State_ReadOnly;
  option->features = QStyleOptionFrame::None;
}

// The band the text is drawn in: one font height, centred as QLineEdit centres it.
QRect LineField::LineRect() const {
  QStyleOptionFrame option;
  InitStyleOption(&option);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const int height = fontMetrics().height();
  // The + 1 rounds the centring offset up: a band 18 pixels high and a font 15 high give (18 - 15
  // + 1) / 2 = 2.
  const int top = r.y() + (r.height() - height + 1) / 2;
  return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, height);
}

QSize LineField::sizeHint() const {
  ensurePolished();
  const QFontMetrics fm = fontMetrics();
  const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  // Example: a font 13 high with 16-pixel small icons gives max(13, 14, 14) + 2 = 16 before the
  // style adds its frame.
  const int h = std::max({fm.height(), 14, iconSize - 2}) + 2 * kVerticalMargin;
  // Wide enough for seventeen "x" characters plus the side margins.
  const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  InitStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize LineField::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics fm = fontMetrics();
  const int h = fm.height() + std::max(2 * kVerticalMargin, fm.leading());
  const int w = fm.maxWidth() + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  InitStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

const QFontMetricsF& LineField::Metrics() const {
  if (!metrics_) {
    QFont unkerned = font();
    // Kerning is off here and when painting, so the drawn text is exactly as wide as the sum of
    // its characters' widths.
    unkerned.setKerning(false);
    metrics_.emplace(unkerned, this);
  }
  return *metrics_;
}

qreal LineField::CharWidth(QChar c) const {
  const QChar shown = Shown(c);
  const char16_t u = shown.unicode();
  // Characters beyond Latin-1 are measured on every call instead of cached.
  if (u >= 256) return Metrics().horizontalAdvance(shown);
  if (narrowWidths_ == nullptr) narrowWidths_ = &SharedNarrowWidths(Metrics().fontDpi(), font());
  qreal& width = (*narrowWidths_)[u];
  // The first call for a character fills the shared table for every field of this font and
  // resolution.
  if (width < 0) width = Metrics().horizontalAdvance(shown);
  return width;
}

// The width of [from, to), but it stops counting once past `limit`, so that a
// distant `to` costs no more than a field's width of characters.
qreal LineField::WidthBetween(int from, int to, qreal limit) const {
  qreal width = 0;
  // The check comes before each character, so the result may exceed `limit` by one character's
  // width.
  for (int i = from; i < to && width <= limit; ++i) width += CharWidth(text_[i]);
  return width;
}

// The smallest index from which the characters up to `end` fit into `room`.
int LineField::FirstFitting(int end, qreal room) const {
  qreal width = 0;
  int first = end;
  // Stops at the first character that would not fit; if even the one before `end` does not fit,
  // `end` itself comes back.
  while (first > 0) {
    const qreal next = width + CharWidth(text_[first - 1]);
    if (next > room) break;
    width = next;
    --first;
  }
  return first;
}

// One past the last character in view, a partly shown one included.
int LineField::VisibleEnd() const {
  // The right margin counts, because painting lets text run into it up to the frame.
  const qreal room = LineRect().width() + kHorizontalMargin;
  const int n = static_cast<int>(text_.size());
  qreal width = 0;
  int i = scroll_;
  while (i < n && width < room) width += CharWidth(text_[i++]);
  return i;
}

qreal LineField::CaretX() const {
  // The width is capped at the line's width, which ScrollToCaret's room never exceeds.
  return LineRect().x() + WidthBetween(scroll_, caret_, LineRect().width());
}

int LineField::PositionAt(int x) const {
  const QRect line = LineRect();
  const int n = static_cast<int>(text_.size());
  qreal left = line.x();
  for (int i = scroll_; i < n; ++i) {
    const qreal width = CharWidth(text_[i]);
    // A click left of a character's middle lands before it. Example: with 6-pixel characters
    // starting at x 4, x 6 falls before 4 + 3 and gives 0, while x 8 gives 1.
    if (x < left + width / 2) return i;
    left += width;
    // The walk ends after the first character past the right edge.
    if (left > line.right() + 1) return i + 1;
  }
  return n;
}

void LineField::ScrollToCaret() {
  // One pixel stays free at the right for the caret.
  const qreal room = LineRect().width() - 1;
  // A caret left of the view scrolls the view back to it.
  scroll_ = std::min(scroll_, caret_);
  // A caret past the right edge scrolls just far enough for it to end the view.
  if (WidthBetween(scroll_, caret_, room) > room) scroll_ = FirstFitting(caret_, room);
  // Room to spare at the right while text is hidden at the left: bring it back.
  scroll_ = std::min(scroll_, FirstFitting(static_cast<int>(text_.size()), room));
}

// ---- painting ----

// The style draws a field's frame with anti-aliased rounded corners, the dearest
// part of painting thirty fields; fields of one size, state and palette share one
// drawing.
void LineField::DrawPanel(QPainter& painter, const QStyleOptionFrame& option) const {
  const qreal ratio = painter.device()->devicePixelRatio();
  // The key holds everything the drawing depends on: style, size, state, palette, pixel ratio and
  // direction; fields differing in any of them get their own pixmap.
  const QString key = QString::asprintf(
      "qv-field-%p-%dx%d-%x-%llx-%g-%d", style(), option.rect.width(), option.rect.height(),
      uint(option.state), option.palette.cacheKey(), ratio, int(option.direction));
  QPixmap panel;
  if (!QPixmapCache::find(key, &panel)) {
    // The pixmap is sized in device pixels so the frame stays sharp on high-density screens.
    panel = QPixmap(option.rect.size() * ratio);
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    QPainter panelPainter(&panel);
    QStyleOptionFrame at = option;
    at.rect.moveTopLeft(QPoint());
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &at, &panelPainter, this);
    panelPainter.end();
    QPixmapCache::insert(key, panel);
  }
  painter.drawPixmap(option.rect.topLeft(), panel);
}

void LineField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame option;
  InitStyleOption(&option);
  DrawPanel(painter, option);

  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QRect line = LineRect();
  // Like QLineEdit, text may run on into the right margin up to the frame.
  painter.setClipRect(contents);
  QFont unkerned = font();
  unkerned.setKerning(false);
  painter.setFont(unkerned);

  const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                     : isActiveWindow() ? QPalette::Active
                                                        : QPalette::Inactive;
  const QPalette& pal = palette();
  const int baseline = line.top() + fontMetrics().ascent();
  const int end = VisibleEnd();
  // The selection is clamped to the characters in view, so the runs never leave it.
  const int selStart = std::clamp(std::min(anchor_, caret_), scroll_, end);
  const int selEnd = std::clamp(std::max(anchor_, caret_), scroll_, end);

  // Three runs, before, in and after the selection, each drawn where the summed
  // widths put it, so caret and highlight land on the glyphs.
  qreal x = line.x();
  const auto drawRun = [&](int from, int to, bool selected) {
    if (from >= to) return;
    QString run = text_.mid(from, to - from);
    for (QChar& c : run) c = Shown(c);
    // No limit is needed here, since each run lies within the visible characters.
    const qreal width = WidthBetween(from, to, std::numeric_limits<qreal>::max());
    if (selected) {
      painter.fillRect(QRectF(x, line.top(), width, line.height()),
                       pal.color(group, QPalette::Highlight));
    }
    painter.setPen(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(QPointF(x, baseline), run);
    x += width;
  };
  drawRun(scroll_, selStart, false);
  drawRun(selStart, selEnd, true);
  drawRun(selEnd, end, false);

  // The caret shows only in a focused, editable field during the shown half of its blink.
  if (hasFocus() && caretShown_ && !readOnly_) {
    painter.fillRect(QRect(qRound(CaretX()), line.top(), 1, line.height()),
                     pal.color(group, QPalette::Text));
  }
}

}  // namespace qv
