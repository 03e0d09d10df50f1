// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

namespace qv {

// The top speed for assistive technology. Its caption labels it, so that the two
// are read together ("Top Speed: 400") and the number is not a stray label.
void CaptionTopSpeed(QLabel& caption, QLabel& topSpeed);
// Says the new top speed with its caption: the control the user is at, a field
// being left or a trackbar being moved, does not tell it.
void AnnounceTopSpeed(QLabel& topSpeed);

}  // namespace qv
