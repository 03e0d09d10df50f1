#pragma once

#include <QBasicTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QPainter;
class QStyleOptionFrame;

namespace qv {

// A single-line text field that looks and edits like a QLineEdit but stores only
// its QString and measures and paints only the characters in view. A QLineEdit
// shapes its whole text, which for a hostile file's 100 MB name costs gigabytes;
// here a long text costs its own size. It also holds only what Windows-1252 can
// hold: a key, input-method commit or paste with any other character is refused
// whole with a beep.
class LineField : public QWidget {
  Q_OBJECT

 public:
  explicit LineField(const QString& text = {}, QWidget* parent = nullptr);

  QString text() const { return text_; }
  // A text set by the program is no edit: the caret goes to the end, the undo
  // history is dropped and no signal is sent.
  void setText(const QString& text);

  void selectAll();
  bool hasSelectedText() const { return anchor_ != caret_; }
  QString selectedText() const;

  int cursorPosition() const { return caret_; }
  void setCursorPosition(int position);

  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  // Only for changes by the user; setText() sends nothing.
  void textEdited(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // One undoable change: `removed` stood at `position` and `inserted` took its place.
  struct Step {
    int position;
    QString removed;
    QString inserted;
    int anchorBefore;
    int caretBefore;
    bool typing;
  };

  // The editing commands, also reached from the context menu.
  void Undo();
  void Redo();
  void Copy();
  void Cut();
  void Paste();
  void DeleteSelection();
  void DeleteBack();
  void DeleteForward();
  void DeleteWordBack();
  void DeleteWordForward();

  // Replaces [from, to) as one user edit; typed characters join the previous step.
  void Replace(int from, int to, const QString& with, bool typing);
  // Inserts `with` in place of the selection after the refusal checks.
  void InsertByUser(const QString& with, bool typing);
  void MoveCaret(int position, bool extend);
  void AfterCaretChange();

  void InitStyleOption(QStyleOptionFrame* option) const;
  void DrawPanel(QPainter& painter, const QStyleOptionFrame& option) const;
  QRect LineRect() const;
  const QFontMetricsF& Metrics() const;
  qreal CharWidth(QChar c) const;
  qreal WidthBetween(int from, int to, qreal limit) const;
  int FirstFitting(int end, qreal room) const;
  int VisibleEnd() const;
  qreal CaretX() const;
  int PositionAt(int x) const;
  void ScrollToCaret();
  void RestartBlink();

  QString text_;
  int caret_ = 0;
  int anchor_ = 0;
  // Index of the first character in view; the field scrolls by whole characters.
  int scroll_ = 0;
  bool readOnly_ = false;

  std::vector<Step> steps_;
  size_t stepsDone_ = 0;
  // A caret move or any other edit ends the run of typed characters that undo as one.
  bool typingRunOpen_ = false;

  QBasicTimer blink_;
  bool caretShown_ = false;
  bool dragging_ = false;
  QBasicTimer tripleClick_;
  QPoint tripleClickPoint_;

  // Measured lazily, so that creating a field measures nothing. The widths of the
  // characters below 256 live in a table shared by all fields of the same font.
  mutable std::optional<QFontMetricsF> metrics_;
  mutable std::array<qreal, 256>* narrowWidths_ = nullptr;
};

}  // namespace qv
