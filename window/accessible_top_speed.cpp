// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_top_speed.h"

#include <QLabel>

#include "accessible_announcer.h"

namespace qv {

void CaptionTopSpeed(QLabel& caption, QLabel& topSpeed) { caption.setBuddy(&topSpeed); }

void AnnounceTopSpeed(QLabel& topSpeed) {
  QString caption;
  // The caption is the direct sibling label whose buddy is this label, as CaptionTopSpeed sets it;
  // with several the last wins, and with none the number is said alone.
  if (QWidget* group = topSpeed.parentWidget()) {
    for (const QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->buddy() == &topSpeed) caption = label->text() + u' ';
    }
  }
  Announce(topSpeed, caption + topSpeed.text());
}

}  // namespace qv
