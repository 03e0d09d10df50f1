#pragma once

namespace qv {

// Reading the system's font configuration is about a quarter of the editor's
// start and needs nothing from Qt. StartFontPreload runs it on a second thread
// before the application is made; WaitForFontPreload is called before the first
// text is measured, so the two never read the configuration at the same time.
// Both do nothing where the process has no fontconfig.
void StartFontPreload();
void WaitForFontPreload();

}  // namespace qv
