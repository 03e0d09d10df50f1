#pragma once

#include <QPlainTextEdit>
#include <optional>

#include "text_lines.h"

namespace qv {

// The description box: a QPlainTextEdit that keeps to what a car file can store,
// as CarTextField does. Its lines are the lines as typed (the text blocks), never
// split where the box wraps them. Lines set by the program beyond
// kDescriptionCapacity are held as bytes behind a read-only notice.
class CarTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CarTextBox(QWidget* parent = nullptr);

  // Windows-1252 bytes, one string per line; an empty box is one empty line.
  TextLines Lines() const;
  void SetLines(TextLines lines);
  bool IsHeld() const { return held_.has_value(); }

 signals:
  void refused(const QString& refused);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void Refused(const QString& characters);
  void Discard();

  std::optional<TextLines> held_;
};

}  // namespace qv
