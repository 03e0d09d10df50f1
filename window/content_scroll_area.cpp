#include "content_scroll_area.h"

namespace qv {

bool ContentScrollArea::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace qv
