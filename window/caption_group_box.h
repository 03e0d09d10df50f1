#pragma once

#include <QGroupBox>

namespace qv {

// A group box whose caption sits on its frame line, near the left end, with the line
// broken behind it: the positions of the fixed layout assume that look. It paints its
// frame and caption itself, so the window needs no style sheet (which would wrap every
// control in a slower style) and no frame picture from the style.
class CaptionGroupBox : public QGroupBox {
 public:
  explicit CaptionGroupBox(const QString& title, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv
