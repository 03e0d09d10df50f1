// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

namespace qv {

// A scroll area that leaves scrolling on Tab to the window, which scrolls every
// newly focused control into view by the least amount; QScrollArea itself would
// add a 50-pixel margin.
class ContentScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  bool focusNextPrevChild(bool next) override;
};

}  // namespace qv
