#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_wrap.h"

namespace qv {

// A multi-line text box for texts of any size. It keeps the lines as the
// Windows-1252 bytes a .car file holds and lays out only the rows in view, so a
// description of a million lines costs little more than its bytes; a text
// document would keep blocks and layouts of several hundred bytes per line.
// Long lines wrap at the box's width. The scroll bar counts lines.
class TextBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // A place in the text: `column` counts bytes (one per character) of the line.
  struct Position {
    size_t line = 0;
    size_t column = 0;
    friend auto operator<=>(const Position&, const Position&) = default;
  };

  explicit TextBox(QWidget* parent = nullptr);

  // The lines as typed, never split where they wrap; an empty box is one empty line.
  const std::vector<std::string>& lines() const { return lines_; }
  // Puts the caret at the start and forgets the undo history.
  void setLines(std::vector<std::string> lines);
  QString toPlainText() const;
  // Characters Windows-1252 cannot hold are a caller's error (std::range_error).
  void setPlainText(const QString& text);

  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);

  Position cursorPosition() const { return caret_; }
  void setCursorPosition(Position position);
  void selectAll();
  QString selectedText() const;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // The user changed the text (typing, pasting, undo); never sent for setLines.
  void textEdited();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // The top of the view: a line and the row of it that is shown first.
  struct RowPosition {
    size_t line = 0;
    size_t row = 0;
  };
  struct Edit {
    Position from;
    std::string removed;
    std::string inserted;
    bool typed = false;
  };
  enum class Motion {
    PreviousChar,
    NextChar,
    PreviousWord,
    NextWord,
    StartOfRow,
    EndOfRow,
    PreviousRow,
    NextRow,
    PreviousPage,
    NextPage,
    StartOfText,
    EndOfText,
  };

  const ByteWidths& Widths() const;
  std::vector<size_t> Rows(size_t line) const;
  size_t RowOf(const std::vector<size_t>& rows, size_t column) const;
  double WrapWidth() const;
  int RowHeight() const;
  int VisibleRows() const;
  RowPosition LastTop() const;
  void UpdateScrollBar();
  void ScrollRows(long rows);
  void SetTop(RowPosition top);
  void EnsureCaretVisible();
  QPoint CaretPoint() const;  // top left of the caret in the viewport; y < 0 above it
  Position PositionAt(QPoint point) const;
  Position Moved(Position from, Motion motion) const;
  Position End() const;
  Position AfterText(Position from, std::string_view text) const;
  std::string TextBetween(Position from, Position to) const;
  bool HasSelection() const { return anchor_ != caret_; }
  Position SelectionStart() const { return std::min(anchor_, caret_); }
  Position SelectionEnd() const { return std::max(anchor_, caret_); }

  void MoveCaret(Position to, bool select);
  void Replace(Position from, Position to, std::string_view text);
  // A user's edit: refuses what the code page cannot hold, records undo.
  void UserInsert(const QString& text, bool typed);
  void UserDelete(Motion motion);
  void Undo();
  void Redo();
  void Copy() const;
  void Cut();
  void Paste();
  void RestartBlink();

  std::vector<std::string> lines_{std::string()};
  Position caret_, anchor_;
  double desiredX_ = -1;  // kept by up/down moves
  RowPosition top_;
  bool readOnly_ = false;
  bool caretShown_ = false;
  bool settingScrollBar_ = false;
  std::vector<Edit> undo_, redo_;
  mutable std::optional<ByteWidths> widths_;  // for the current font, made when first needed
  QBasicTimer blink_;
};

}  // namespace qv
