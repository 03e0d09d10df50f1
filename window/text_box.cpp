/*
 * A scrolling, wrapping plain-text editor whose text is held as Windows-1252 bytes, one
 * std::string per line, with line feeds appearing only when text is converted in or out. A
 * Position is a line and a byte column; each line wraps into rows whose start columns come from
 * WrapRows, and the view's top is a line and row (top_) rather than a pixel offset. Every edit
 * goes through Replace, which splices lines, moves the caret and scrolls; UserInsert and
 * UserDelete record each change as an Edit on the undo stack, and Undo and Redo replay it through
 * Replace the other way round. Key, mouse, wheel and input-method events turn into Motions
 * computed by Moved or into these edit calls, and painting walks rows from top_ down. The scroll
 * bar counts lines, not rows, and settingScrollBar_ keeps the bar's own updates from resetting
 * top_.
 */
#include "text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

#include "banded_scroll_bar.h"
#include "cp1252.h"

namespace qv {
namespace {

constexpr int kMargin = 4;  // between the frame and the text, as in Qt's text boxes

// A byte belongs to a word when its Windows-1252 character is a letter, a digit or an underscore;
// word motions and double-click selection both use this test.
bool IsWordByte(char byte) {
  const QChar c = Cp1252ToQString(std::string_view(&byte, 1)).at(0);
  return c.isLetterOrNumber() || c == u'_';
}

// Typed text worth inserting: Return and Tab come as keys, other control
// characters (Ctrl combinations, Escape, Delete) are no text.
bool IsPrintable(const QString& text) {
  // An empty event text inserts nothing.
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

// The lines of a text with line feeds between them; no line feed is one line.
std::vector<std::string> SplitAtLineFeeds(std::string_view text) {
  // For example "ab\n\ncd" gives "ab", "" and "cd"; a trailing line feed gives a last empty line,
  // and empty text gives one empty line, so the result is never empty.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.emplace_back(text.substr(start, end - start));
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QAbstractScrollArea(parent) {
  // With the bar always shown, the viewport width, and with it the wrap width, does not change as
  // the text grows past the view; no horizontal bar is needed because every line wraps.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  // The bar's value is a line index, so one step is one line.
  verticalScrollBar()->setSingleStep(1);
  PaintInBands(*verticalScrollBar());
}

void TextBox::setLines(std::vector<std::string> lines) {
  // Every other method relies on lines_ holding at least one line (End, setCursorPosition,
  // Replace), hence the empty line for an empty vector. A new text also starts a new undo history.
  lines_ = std::move(lines);
  if (lines_.empty()) lines_.emplace_back();
  caret_ = anchor_ = Position{};
  desiredX_ = -1;
  top_ = RowPosition{};
  undo_.clear();
  redo_.clear();
  // A hidden box waits for its size: the first resize comes when it is shown.
  if (isVisible()) UpdateScrollBar();
  viewport()->update();
}

// TextBetween joins the lines with line feeds, so the result has no carriage returns.
QString TextBox::toPlainText() const { return Cp1252ToQString(TextBetween(Position{}, End())); }

void TextBox::setPlainText(const QString& text) {
  // Only line feeds split lines here; a carriage return stays in its line as a byte.
  setLines(SplitAtLineFeeds(QStringToCp1252(text)));
}

void TextBox::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // With the input method off, no composition is offered to a box that refuses edits;
  // inputMethodQuery reports the same through ImEnabled.
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

void TextBox::setCursorPosition(Position position) {
  // Clamps to a real position: in a box of two lines ending in "abc", {99, 5} becomes {1, 3}.
  // MoveCaret without select also clears the selection.
  position.line = std::min(position.line, lines_.size() - 1);
  position.column = std::min(position.column, lines_[position.line].size());
  MoveCaret(position, false);
}

void TextBox::selectAll() {
  // Unlike MoveCaret this neither scrolls to the caret nor restarts its blink.
  anchor_ = Position{};
  caret_ = End();
  viewport()->update();
}

QString TextBox::selectedText() const {
  return Cp1252ToQString(TextBetween(SelectionStart(), SelectionEnd()));
}

// ---- geometry ----

// Measured when first needed: the box is built before the window's font is set,
// and measuring loads the font database.
const ByteWidths& TextBox::Widths() const {
  if (!widths_) widths_.emplace(FontByteWidths(font()));
  return *widths_;
}

std::vector<size_t> TextBox::Rows(size_t line) const {
  // Each element is the byte column where one row of the line starts; recomputed on every call,
  // not cached.
  return WrapRows(lines_[line], Widths(), WrapWidth());
}

size_t TextBox::RowOf(const std::vector<size_t>& rows, size_t column) const {
  // upper_bound finds the first row starting after the column, and the row before it holds the
  // column. With rows {0, 10, 20}, column 9 is row 0 and column 10 is row 1: a column equal to a
  // row start belongs to that later row.
  return static_cast<size_t>(std::upper_bound(rows.begin(), rows.end(), column) - rows.begin()) - 1;
}

// At least one pixel, so a viewport narrower than its margins still wraps.
double TextBox::WrapWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

// Rows stand as close as the font's height, like the lines of Qt's text boxes; a
// font's negative leading would make them overlap.
int TextBox::RowHeight() const { return std::max(1, fontMetrics().height()); }

int TextBox::VisibleRows() const {
  // The margin is taken once, at the top: a height of 100 with rows of 16 gives (100 - 4) / 16 = 6
  // rows.
  return std::max(1, (viewport()->height() - kMargin) / RowHeight());
}

// The top that shows the last row at the bottom of the view.
TextBox::RowPosition TextBox::LastTop() const {
  // Walks lines upward from the last, subtracting each line's rows until one line holds what is
  // still needed. With 5 visible rows, a last line of 2 rows and one before it of 4, the need
  // drops to 3 and the top becomes that earlier line's row 1. Text that fits the view gives {0,
  // 0}.
  size_t need = static_cast<size_t>(VisibleRows());
  for (size_t line = lines_.size(); line-- > 0;) {
    const size_t rows = Rows(line).size();
    if (rows >= need) return {line, rows - need};
    need -= rows;
  }
  return {};
}

void TextBox::UpdateScrollBar() {
  const RowPosition last = LastTop();
  // Clamping top_ keeps no blank space below the last row after text is removed or the box is
  // widened.
  if (top_.line > last.line || (top_.line == last.line && top_.row > last.row)) top_ = last;
  // setValue makes the scroll area call scrollContentsBy, which would move top_ to the first row
  // of its line; the flag makes it ignore that call.
  settingScrollBar_ = true;
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, static_cast<int>(std::min<size_t>(last.line, INT_MAX)));
  bar->setPageStep(VisibleRows());
  bar->setValue(static_cast<int>(std::min<size_t>(top_.line, INT_MAX)));
  settingScrollBar_ = false;
}

void TextBox::SetTop(RowPosition top) {
  // SetTop does not check the top; UpdateScrollBar clamps it to LastTop.
  top_ = top;
  UpdateScrollBar();
  viewport()->update();
}

void TextBox::ScrollRows(long rows) {
  // Positive counts scroll down row by row, stopping at LastTop; negative counts scroll up,
  // stopping at the first row of the text.
  RowPosition top = top_;
  const RowPosition last = LastTop();
  for (; rows > 0; --rows) {
    if (top.line > last.line || (top.line == last.line && top.row >= last.row)) break;
    if (top.row + 1 < Rows(top.line).size()) {
      ++top.row;
    } else {
      ++top.line;
      top.row = 0;
    }
  }
  for (; rows < 0; ++rows) {
    if (top.row > 0) {
      --top.row;
    } else if (top.line > 0) {
      --top.line;
      top.row = Rows(top.line).size() - 1;
    } else {
      break;
    }
  }
  SetTop(top);
}

void TextBox::scrollContentsBy(int, int) {
  // Only a user's move of the bar gets here; the bar holds a line, so the view goes to that line's
  // first row. dx and dy are unused because the position is read from the bar.
  if (settingScrollBar_) return;
  top_ = RowPosition{static_cast<size_t>(verticalScrollBar()->value()), 0};
  viewport()->update();
}

QPoint TextBox::CaretPoint() const {
  const std::vector<size_t> rows = Rows(caret_.line);
  const size_t row = RowOf(rows, caret_.column);
  long y = 0;
  // A y of -1 marks a caret above the view; EnsureCaretVisible and paintEvent test for it.
  if (caret_.line < top_.line || (caret_.line == top_.line && row < top_.row)) {
    y = -1;
  } else {
    // Count rows from the top down to the caret, no further than the view.
    const long limit = VisibleRows() + 1;
    long count = 0;
    // Counting stops once it passes the view's rows, so a caret far below gives a y just beyond
    // the view without walking every line between.
    for (size_t line = top_.line; line < caret_.line && count <= limit; ++line) {
      count += static_cast<long>(Rows(line).size()) - (line == top_.line ? top_.row : 0);
    }
    count += static_cast<long>(row) - (caret_.line == top_.line ? top_.row : 0);
    y = kMargin + std::min(count, limit) * RowHeight();
  }
  // x is measured from the start of the caret's row, not of its line.
  const double x = TextWidth(lines_[caret_.line], rows[row], caret_.column, Widths());
  return QPoint(kMargin + static_cast<int>(std::lround(x)), static_cast<int>(y));
}

void TextBox::EnsureCaretVisible() {
  const std::vector<size_t> rows = Rows(caret_.line);
  const size_t row = RowOf(rows, caret_.column);
  const QPoint at = CaretPoint();
  // Three cases: a caret above the view becomes the top row, one below becomes the bottom row, and
  // one inside only needs a repaint.
  if (at.y() < 0) {
    SetTop({caret_.line, row});
  } else if (at.y() + RowHeight() > kMargin + VisibleRows() * RowHeight()) {
    // Put the caret's row at the bottom: walk up from it.
    size_t need = static_cast<size_t>(VisibleRows()) - 1;
    RowPosition top{caret_.line, row};
    while (need > 0) {
      if (top.row >= need) {
        top.row -= need;
        need = 0;
      } else if (top.line == 0) {
        top.row = 0;
        need = 0;
      } else {
        need -= top.row + 1;
        --top.line;
        top.row = Rows(top.line).size() - 1;
      }
    }
    SetTop(top);
  } else {
    viewport()->update();
  }
}

TextBox::Position TextBox::PositionAt(QPoint point) const {
  // A point above the viewport selects the start of the top row; rows below are counted from the
  // top margin, and counting past the last row gives End().
  long rowsDown = point.y() < 0 ? -1 : std::max(0, point.y() - kMargin) / RowHeight();
  if (rowsDown < 0) {
    const std::vector<size_t> rows = Rows(top_.line);
    return {top_.line, rows[top_.row]};
  }
  size_t line = top_.line;
  size_t row = top_.row;
  std::vector<size_t> rows = Rows(line);
  while (rowsDown > 0) {
    if (row + 1 < rows.size()) {
      ++row;
    } else if (line + 1 < lines_.size()) {
      ++line;
      row = 0;
      rows = Rows(line);
    } else {
      return End();
    }
    --rowsDown;
  }
  const std::string& text = lines_[line];
  const size_t end = row + 1 < rows.size() ? rows[row + 1] : text.size();
  double x = kMargin;
  size_t column = rows[row];
  // A click on the left half of a byte puts the caret before it, on the right half after it.
  for (; column < end; ++column) {
    const double w = Widths()[static_cast<unsigned char>(text[column])];
    if (point.x() < x + w / 2) break;
    x += w;
  }
  // A click right of a wrapped row puts the caret before the next row's first byte,
  // which shows at the start of that row: keep it on this row's last byte instead.
  if (column == end && row + 1 < rows.size() && column > rows[row]) --column;
  return {line, column};
}

TextBox::Position TextBox::End() const { return {lines_.size() - 1, lines_.back().size()}; }

TextBox::Position TextBox::AfterText(Position from, std::string_view text) const {
  // For example, from {2, 5} inserting "ab\ncde" has one break, so the end is {3, 6 - 2 - 1} = {3,
  // 3}.
  const size_t breaks = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  if (breaks == 0) return {from.line, from.column + text.size()};
  return {from.line + breaks, text.size() - text.rfind('\n') - 1};
}

// from must not come after to. For lines "abc" and "de", {0, 1} to {1, 1} gives "bc\nd".
std::string TextBox::TextBetween(Position from, Position to) const {
  if (from.line == to.line) return lines_[from.line].substr(from.column, to.column - from.column);
  size_t size = lines_[from.line].size() - from.column + to.column;
  for (size_t line = from.line + 1; line <= to.line; ++line) size += lines_[line].size() + 1;
  std::string text;
  text.reserve(size);
  text.append(lines_[from.line], from.column);
  for (size_t line = from.line + 1; line < to.line; ++line) {
    text += '\n';
    text += lines_[line];
  }
  text += '\n';
  text.append(lines_[to.line], 0, to.column);
  return text;
}

// Computes a target without changing any state, so callers decide whether it moves the caret or
// extends the selection.
TextBox::Position TextBox::Moved(Position from, Motion motion) const {
  const std::string& line = lines_[from.line];
  switch (motion) {
    case Motion::PreviousChar:
      if (from.column > 0) return {from.line, from.column - 1};
      if (from.line > 0) return {from.line - 1, lines_[from.line - 1].size()};
      return from;
    case Motion::NextChar:
      if (from.column < line.size()) return {from.line, from.column + 1};
      if (from.line + 1 < lines_.size()) return {from.line + 1, 0};
      return from;
    case Motion::PreviousWord: {
      // At a line's start the motion crosses to the end of the line before, as one character.
      if (from.column == 0) return Moved(from, Motion::PreviousChar);
      size_t c = from.column;
      while (c > 0 && !IsWordByte(line[c - 1])) --c;
      while (c > 0 && IsWordByte(line[c - 1])) --c;
      return {from.line, c};
    }
    case Motion::NextWord: {
      if (from.column == line.size()) return Moved(from, Motion::NextChar);
      size_t c = from.column;
      while (c < line.size() && IsWordByte(line[c])) ++c;
      while (c < line.size() && !IsWordByte(line[c])) ++c;
      return {from.line, c};
    }
    case Motion::StartOfRow: {
      const std::vector<size_t> rows = Rows(from.line);
      return {from.line, rows[RowOf(rows, from.column)]};
    }
    case Motion::EndOfRow: {
      const std::vector<size_t> rows = Rows(from.line);
      const size_t row = RowOf(rows, from.column);
      // The end of a wrapped row is just before the next row's first byte.
      return {from.line, row + 1 < rows.size() ? rows[row + 1] - 1 : line.size()};
    }
    case Motion::PreviousRow:
    case Motion::NextRow:
    case Motion::PreviousPage:
    case Motion::NextPage: {
      // Walk rows, then find the column nearest the remembered x.
      const long step = motion == Motion::PreviousRow    ? -1
                        : motion == Motion::NextRow      ? 1
                        : motion == Motion::PreviousPage ? -VisibleRows()
                                                         : VisibleRows();
      std::vector<size_t> rows = Rows(from.line);
      size_t at = from.line;
      size_t row = RowOf(rows, from.column);
      // The remembered x lets repeated Up and Down return to the same column after passing shorter
      // rows.
      const double x =
          desiredX_ >= 0 ? desiredX_ : TextWidth(lines_[at], rows[row], from.column, Widths());
      for (long left = step; left != 0;) {
        if (left < 0) {
          if (row > 0) {
            --row;
          } else if (at > 0) {
            rows = Rows(--at);
            row = rows.size() - 1;
          } else {
            // Moving past the first row goes to the very start, past the last row to the very end.
            return {0, 0};
          }
          ++left;
        } else {
          if (row + 1 < rows.size()) {
            ++row;
          } else if (at + 1 < lines_.size()) {
            rows = Rows(++at);
            row = 0;
          } else {
            return End();
          }
          --left;
        }
      }
      const std::string& text = lines_[at];
      // As in EndOfRow, the next row's first byte is excluded, so the caret cannot land on a
      // column that RowOf would place on the following row.
      const size_t end = row + 1 < rows.size() ? rows[row + 1] - 1 : text.size();
      double sum = 0;
      size_t c = rows[row];
      for (; c < end; ++c) {
        const double w = Widths()[static_cast<unsigned char>(text[c])];
        if (x < sum + w / 2) break;
        sum += w;
      }
      return {at, c};
    }
    case Motion::StartOfText:
      return {};
    case Motion::EndOfText:
      return End();
  }
  return from;
}

// ---- editing ----

void TextBox::MoveCaret(Position to, bool select) {
  caret_ = to;
  // With select the anchor stays put and the selection grows; otherwise the selection collapses to
  // the caret. desiredX_ is left to the callers.
  if (!select) anchor_ = to;
  RestartBlink();
  EnsureCaretVisible();
}

// Lines [from.line, to.line] become the text with its line breaks; the bytes
// before `from` and after `to` stay on the first and last of them.
void TextBox::Replace(Position from, Position to, std::string_view text) {
  // For lines "abc" and "def", replacing {0, 1} to {1, 2} with "X\nY" gives "aX" and "Yf", with
  // the caret at {1, 1}.
  std::vector<std::string> pieces = SplitAtLineFeeds(text);
  // The tail is copied before the first line is cut, since from and to may share a line.
  std::string tail = lines_[to.line].substr(to.column);
  std::string& first = lines_[from.line];
  first.erase(from.column);
  first += pieces.front();
  const size_t removedLines = to.line - from.line;
  const size_t addedLines = pieces.size() - 1;
  if (addedLines < removedLines) {
    lines_.erase(lines_.begin() + static_cast<long>(from.line + 1 + addedLines),
                 lines_.begin() + static_cast<long>(from.line + 1 + removedLines));
  } else if (addedLines > removedLines) {
    lines_.insert(lines_.begin() + static_cast<long>(from.line + 1 + removedLines),
                  addedLines - removedLines, std::string());
  }
  for (size_t i = 1; i < pieces.size(); ++i) lines_[from.line + i] = std::move(pieces[i]);
  // The last new line takes back the bytes that followed the replaced range.
  lines_[from.line + addedLines] += tail;
  caret_ = anchor_ = AfterText(from, text);
  // After an edit the caret's column is no longer remembered for vertical moves.
  desiredX_ = -1;
  UpdateScrollBar();
  RestartBlink();
  EnsureCaretVisible();
}

void TextBox::UserInsert(const QString& text, bool typed) {
  // Text outside Windows-1252 is refused as a whole, with a beep, and nothing is inserted.
  if (readOnly_) return;
  if (!IsCp1252Text(text)) {
    // A .car file cannot hold it: refuse rather than change it when saved.
    QApplication::beep();
    return;
  }
  QString normal = text;
  // "\r\n" is replaced first so that such a pair becomes one line feed, not two.
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(u'\r', u'\n');
  const std::string bytes = QStringToCp1252(normal);
  const Position from = SelectionStart(), to = SelectionEnd();
  std::string removed = TextBetween(from, to);
  // A typed character joins the previous typed edit when nothing is selected and it lands right
  // after that edit's inserted text, so one Undo removes a whole typed run. Return starts a new
  // edit with typed false, so it neither joins nor is joined.
  const bool joins = typed && removed.empty() && !undo_.empty() && undo_.back().typed &&
                     AfterText(undo_.back().from, undo_.back().inserted) == from && bytes != "\n";
  if (joins) {
    undo_.back().inserted += bytes;
  } else {
    undo_.push_back(Edit{from, std::move(removed), bytes, typed && bytes != "\n"});
  }
  // A new edit ends the redo history.
  redo_.clear();
  Replace(from, to, bytes);
  emit textEdited();
}

void TextBox::UserDelete(Motion motion) {
  if (readOnly_) return;
  if (!HasSelection()) {
    // Without a selection, the motion's target becomes the anchor so the range covers the bytes to
    // delete; at the text's start or end Moved returns the caret and nothing happens.
    const Position other = Moved(caret_, motion);
    if (other == caret_) return;
    anchor_ = other;
  }
  const Position from = SelectionStart(), to = SelectionEnd();
  undo_.push_back(Edit{from, TextBetween(from, to), std::string()});
  redo_.clear();
  Replace(from, to, {});
  emit textEdited();
}

void TextBox::Undo() {
  if (readOnly_ || undo_.empty()) return;
  Edit edit = std::move(undo_.back());
  undo_.pop_back();
  // Removes what the edit inserted and puts back what it removed.
  Replace(edit.from, AfterText(edit.from, edit.inserted), edit.removed);
  // A redone edit is never extended by later typing.
  edit.typed = false;
  redo_.push_back(std::move(edit));
  emit textEdited();
}

void TextBox::Redo() {
  if (readOnly_ || redo_.empty()) return;
  Edit edit = std::move(redo_.back());
  redo_.pop_back();
  // Removes what the undo put back and inserts the edit's text again.
  Replace(edit.from, AfterText(edit.from, edit.removed), edit.inserted);
  undo_.push_back(std::move(edit));
  emit textEdited();
}

void TextBox::Copy() const {
  if (HasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

void TextBox::Cut() {
  if (readOnly_ || !HasSelection()) return;
  Copy();
  // A selection exists here, so the motion is not used.
  UserDelete(Motion::NextChar);
}

void TextBox::Paste() {
  const QString text = QGuiApplication::clipboard()->text();
  // A paste never joins a typed run.
  if (!text.isEmpty()) UserInsert(text, false);
}

// ---- events ----

void TextBox::keyPressEvent(QKeyEvent* event) {
  static const struct {
    QKeySequence::StandardKey move, select;
    Motion motion;
  } kMoves[] = {
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
      {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::PreviousWord},
      {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::NextWord},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::StartOfRow},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::EndOfRow},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousRow},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextRow},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PreviousPage},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::NextPage},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
       Motion::StartOfText},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::EndOfText},
  };
  // Selecting and plain variants of the same motion share one entry; the first standard key the
  // event matches wins.
  for (const auto& m : kMoves) {
    const bool select = event->matches(m.select);
    if (!select && !event->matches(m.move)) continue;
    const bool vertical = m.motion == Motion::PreviousRow || m.motion == Motion::NextRow ||
                          m.motion == Motion::PreviousPage || m.motion == Motion::NextPage;
    // On the first vertical move the caret's x within its row is remembered.
    if (vertical && desiredX_ < 0) {
      const std::vector<size_t> rows = Rows(caret_.line);
      desiredX_ =
          TextWidth(lines_[caret_.line], rows[RowOf(rows, caret_.column)], caret_.column, Widths());
    }
    const double keepX = desiredX_;
    MoveCaret(Moved(caret_, m.motion), select);
    // Kept through vertical moves; any other motion forgets it. Example: from x 80 on a long row,
    // Down to a short row leaves the caret at its end, and the next Down uses 80 again.
    desiredX_ = vertical ? keepX : -1;
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) return selectAll();
  if (event->matches(QKeySequence::Copy)) return Copy();
  if (event->matches(QKeySequence::Cut)) return Cut();
  if (event->matches(QKeySequence::Paste)) return Paste();
  if (event->matches(QKeySequence::Undo)) return Undo();
  if (event->matches(QKeySequence::Redo)) return Redo();
  if (event->matches(QKeySequence::DeleteStartOfWord)) return UserDelete(Motion::PreviousWord);
  if (event->matches(QKeySequence::DeleteEndOfWord)) return UserDelete(Motion::NextWord);
  switch (event->key()) {
    case Qt::Key_Backspace:
      return UserDelete(Motion::PreviousChar);
    case Qt::Key_Delete:
      return UserDelete(Motion::NextChar);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // In a read-only box Return falls through to ignore, so the parent widget receives it.
      if (readOnly_) break;
      return UserInsert(QStringLiteral("\n"), true);
    default:
      break;
  }
  const QString text = event->text();
  // Ctrl and Meta combinations are commands, never text, even when the event carries printable
  // characters.
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  if (!readOnly_ && !command && IsPrintable(text)) return UserInsert(text, true);
  // Unhandled keys are ignored so they propagate to the parent.
  event->ignore();
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text is inserted, as typed, so it joins a typed run; the pre-edit string is not
  // shown.
  if (!event->commitString().isEmpty()) UserInsert(event->commitString(), true);
  event->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return !readOnly_;
    case Qt::ImCursorRectangle:
      // The caret point is in viewport coordinates, mapped to the box's own.
      return QRect(viewport()->mapToParent(CaretPoint()), QSize(1, RowHeight()));
    case Qt::ImCursorPosition:
      return static_cast<int>(std::min<size_t>(caret_.column, INT_MAX));
    case Qt::ImAnchorPosition:
      // Positions are byte columns within the caret's line; an anchor on another line is reported
      // as the caret's column.
      return static_cast<int>(
          std::min<size_t>(anchor_.line == caret_.line ? anchor_.column : caret_.column, INT_MAX));
    case Qt::ImSurroundingText:
      return Cp1252ToQString(lines_[caret_.line]);
    case Qt::ImCurrentSelection:
      return selectedText();
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void TextBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  desiredX_ = -1;
  // Shift with a click extends the selection from the anchor.
  MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  if (at.y() < 0) {
    // A drag above or below the viewport scrolls one row per move event, then extends the
    // selection to the point.
    ScrollRows(-1);
  } else if (at.y() >= viewport()->height()) {
    ScrollRows(1);
  }
  MoveCaret(PositionAt(at), true);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Position at = PositionAt(event->position().toPoint());
  const std::string& line = lines_[at.line];
  // A click outside a word leaves begin and end equal, an empty selection at that point.
  size_t begin = at.column, end = at.column;
  while (begin > 0 && IsWordByte(line[begin - 1])) --begin;
  while (end < line.size() && IsWordByte(line[end])) ++end;
  anchor_ = {at.line, begin};
  caret_ = {at.line, end};
  RestartBlink();
  viewport()->update();
}

void TextBox::wheelEvent(QWheelEvent* event) {
  // One standard wheel notch is 120; smaller deltas round to zero steps and are dropped. A notch
  // forward with 3 wheel lines scrolls by -3 rows, upward.
  const int steps = event->angleDelta().y() / 120;
  if (steps == 0) return;
  ScrollRows(-static_cast<long>(steps) * QApplication::wheelScrollLines());
  event->accept();
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const bool editable = !readOnly_;
  const bool selection = HasSelection();
  // Enabled states are taken when the menu opens.
  const struct {
    const char* text;
    QKeySequence::StandardKey key;
    bool enabled;
    // Copy is const and cannot be held as a pointer to a non-const member, so its entry is null
    // and the lambda calls it directly.
    void (TextBox::*run)();
  } kItems[] = {
      {"&Undo", QKeySequence::Undo, editable && !undo_.empty(), &TextBox::Undo},
      {"&Redo", QKeySequence::Redo, editable && !redo_.empty(), &TextBox::Redo},
      {"Cu&t", QKeySequence::Cut, editable && selection, &TextBox::Cut},
      {"&Copy", QKeySequence::Copy, selection, nullptr},
      {"&Paste", QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(),
       &TextBox::Paste},
      {"Select All", QKeySequence::SelectAll, true, &TextBox::selectAll},
  };
  for (const auto& item : kItems) {
    QAction* action = menu.addAction(tr(item.text));
    action->setShortcut(QKeySequence(item.key));
    action->setEnabled(item.enabled);
    const auto run = item.run;
    connect(action, &QAction::triggered, this, [this, run] {
      if (run) {
        (this->*run)();
      } else {
        Copy();
      }
    });
  }
  menu.exec(event->globalPos());
}

void TextBox::focusInEvent(QFocusEvent* event) {
  // The caret blinks only while the box has focus; losing focus hides it.
  RestartBlink();
  QAbstractScrollArea::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  blink_.stop();
  caretShown_ = false;
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

void TextBox::RestartBlink() {
  // The caret shows at once after each move or edit, then blinks.
  if (!hasFocus()) return;
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash > 0) {
    // Each tick toggles the caret, so half the flash time per tick makes one full on-off cycle. A
    // flash time of zero leaves a steady caret.
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
  viewport()->update();
}

void TextBox::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretShown_ = !caretShown_;
  viewport()->update();
}

void TextBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new width changes the wrapping, so LastTop and the bar's range are recomputed.
  UpdateScrollBar();
}

void TextBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // The cached byte widths belong to the old font and are measured again when next needed.
    widths_.reset();
    if (isVisible()) UpdateScrollBar();
  }
  QAbstractScrollArea::changeEvent(event);
}

void TextBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  QFont plain = font();
  // Kerning is turned off so each glyph stands where the summed byte widths put it, matching
  // caret, click and selection positions.
  plain.setKerning(false);
  painter.setFont(plain);
  const QPalette& colors = palette();
  const int height = RowHeight();
  const int ascent = fontMetrics().ascent();
  const Position selFrom = SelectionStart(), selTo = SelectionEnd();
  const bool selection = HasSelection();

  int y = kMargin;
  // Drawing starts at top_'s row and stops once y passes the viewport.
  for (size_t line = top_.line; line < lines_.size() && y < viewport()->height(); ++line) {
    const std::string& text = lines_[line];
    const std::vector<size_t> rows = Rows(line);
    for (size_t row = line == top_.line ? top_.row : 0;
         row < rows.size() && y < viewport()->height(); ++row, y += height) {
      const size_t begin = rows[row];
      const size_t end = row + 1 < rows.size() ? rows[row + 1] : text.size();
      const QString shown = Cp1252ToQString(std::string_view(text).substr(begin, end - begin));
      painter.setPen(colors.color(QPalette::Text));
      // Each row is drawn whole; its selected part is filled and drawn again, clipped, in the
      // highlight text colour.
      painter.drawText(QPointF(kMargin, y + ascent), shown);
      if (!selection || line < selFrom.line || line > selTo.line) continue;
      // The selected part of this row, with a blank's width for a selected line break.
      const size_t a = std::clamp(line == selFrom.line ? selFrom.column : 0, begin, end);
      const size_t b = std::clamp(line == selTo.line ? selTo.column : end, begin, end);
      const bool selectsBreak = line < selTo.line && row + 1 == rows.size();
      if (a == b && !selectsBreak) continue;
      const double x0 = kMargin + TextWidth(text, begin, a, Widths());
      const double x1 = kMargin + TextWidth(text, begin, b, Widths()) +
                        (selectsBreak ? Widths()[static_cast<unsigned char>(' ')] : 0);
      const QRectF area(x0, y, x1 - x0, height);
      painter.fillRect(area, colors.color(QPalette::Highlight));
      painter.save();
      painter.setClipRect(area);
      painter.setPen(colors.color(QPalette::HighlightedText));
      painter.drawText(QPointF(kMargin, y + ascent), shown);
      painter.restore();
    }
  }
  if (caretShown_ && hasFocus()) {
    const QPoint at = CaretPoint();
    // A caret above the view (y of -1) or below it is not drawn.
    if (at.y() >= 0 && at.y() < viewport()->height()) {
      painter.fillRect(QRect(at, QSize(1, height)), colors.color(QPalette::Text));
    }
  }
}

}  // namespace qv
