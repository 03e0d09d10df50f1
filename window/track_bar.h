#pragma once

#include <QSlider>

namespace qv {

// A horizontal slider that answers keys and clicks the way the editor's
// trackbars do: Right, Down and Page Down move up the scale, Left, Up and Page Up
// down it, and a click anywhere beside the thumb (not only on the thin channel)
// pages towards the click.
class TrackBar : public QSlider {
 public:
  explicit TrackBar(QWidget* parent = nullptr);

  // Ends a press in progress without reporting it: no repeated paging while the
  // button is held and no drag waiting for a release that a modal box may eat.
  void CancelPress();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool cancelled_ = false;
};

}  // namespace qv
