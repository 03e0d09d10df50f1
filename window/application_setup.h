#pragma once

namespace qv {

// What the program sets on the application before it creates its window: the
// icon and the desktop entry it belongs to. The start-up benchmark shares it, so
// it measures the program's own start.
void SetUpApplication();

}  // namespace qv
