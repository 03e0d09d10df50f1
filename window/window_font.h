// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace qv {

// The font of every control: 11 px, and narrowed where the family found is too
// wide for the fixed layout's tightest captions.
QFont WindowFont();

}  // namespace qv
