#pragma once

#include <QString>
#include <QWidget>

namespace qv {

// A group box whose caption sits on its frame line, near the left end, with the line
// broken behind it: the positions of the fixed layout assume that look. It paints its
// frame and caption itself, so the window needs no style sheet (which would wrap every
// control in a slower style) and no frame picture from the style. Being no QGroupBox,
// it measures nothing until it is painted, so it can be made before the font is known.
class CaptionGroupBox : public QWidget {
 public:
  explicit CaptionGroupBox(const QString& title, QWidget* parent = nullptr);
  const QString& title() const { return title_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
};

}  // namespace qv
