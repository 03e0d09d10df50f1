// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstddef>
#include <optional>

class QContextMenuEvent;
class QKeyEvent;
class QWidget;

namespace qv {

// Qt's text widgets lay out their whole text: a hostile file's 10 MB name would
// take seconds and hundreds of megabytes in a QLineEdit. A loaded text beyond
// these sizes is therefore held as bytes, written back unchanged, and shown as a
// notice until the user discards it. A real car's texts are far below them.
constexpr std::size_t kFieldCapacity = 32767;        // characters; QLineEdit's default limit
constexpr std::size_t kDescriptionCapacity = 65536;  // characters, a line end counted as one

// Why an edit that would make a field longer than kFieldCapacity was cut short.
QString FieldFullText();

// What a control holding `characters` too many to edit shows instead of them. The
// notice is presentation only: the control's text stays empty (the notice is its
// greyed placeholder), so copying, dragging, undo, the save dialog's proposal and
// assistive technology get nothing from it, never the notice.
QString HeldNotice(std::size_t characters);

// What the editor's text controls share, over a QLineEdit or a QPlainTextEdit
// (`Control`) that shows a car text held as `Text` bytes:
// - telling the user, at the caret, which characters an edit lost and why (each
//   control finds them its own way: its edits come in differently);
// - holding a text too long to edit: the control is then empty and read-only,
//   with the notice as placeholder, tool tip and accessible description, until
//   Delete or Backspace discards the text.
template <class Control, class Text>
class CarTextControl : public Control {
 public:
  bool IsHeld() const { return held_.has_value(); }
  // Goes up with every Hold and Discard. While the control is held and this stays
  // the same, it holds the same text: nothing else changes a held text, so the
  // window tells a changed car without comparing megabytes.
  unsigned HoldCount() const { return holdCount_; }

 protected:
  explicit CarTextControl(QWidget* parent);

  const std::optional<Text>& held() const { return held_; }
  // Holds `text`, which is `characters` long.
  void Hold(Text text, std::size_t characters);
  // Leaves the control empty and editable; nothing is left to undo.
  void Discard();
  // Empties the control's text and its undo history.
  void Empty();
  // Called after every Hold and Discard, which may leave the text as it was.
  virtual void HoldChanged() {}

  // Shows why the `refused` characters (each once) are gone, and, when `cut`, that
  // the edit was cut to the field's capacity.
  void TellRefusal(const QString& refused, bool cut = false);

  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::optional<Text> held_;
  unsigned holdCount_ = 0;
  QElapsedTimer menuClosed_;  // when the right-click menu last closed
};

}  // namespace qv
