// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace qv {

// The program icon, a car seen from above: 32 x 32, transparent around the car.
QImage ProgramIconImage();

}  // namespace qv
