// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qv {

// What the program sets on the application before it creates its window: the
// icon and the desktop entry it belongs to.
void SetUpApplication();

}  // namespace qv
