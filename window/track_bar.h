// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>

namespace qv {

// A horizontal slider that answers keys and clicks the way the editor's
// trackbars do: Right, Down and Page Down move up the scale, Left, Up and Page Up
// down it, and a click anywhere beside the thumb (not only on the thin channel)
// pages towards the click. The mouse wheel moves it only while it has the focus
// (the user has clicked it); over a trackbar without the focus the wheel scrolls
// the view, so scrolling the window never changes a parameter by the way.
class TrackBar : public QSlider {
  Q_OBJECT

 public:
  explicit TrackBar(QWidget* parent = nullptr);

  // Ends a press in progress without reporting it: no repeated paging while the
  // button is held and no drag waiting for a release that a modal box may eat.
  void CancelPress();

  // Moves the thumb to `position` (limited to the scale) as the user moves it,
  // for assistive technology: the move is reported as a step of a drag is, also
  // when the thumb stays where it was.
  void MoveByUser(int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool cancelled_ = false;
};

}  // namespace qv
