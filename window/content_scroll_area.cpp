// SPDX-License-Identifier: GPL-3.0-or-later
#include "content_scroll_area.h"

namespace qv {

bool ContentScrollArea::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace qv
