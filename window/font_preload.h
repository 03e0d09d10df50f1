#pragma once

namespace qv {

// Reading the system's font configuration is about a quarter of the editor's
// start, and listing its fonts for Qt another few per cent; neither needs the
// main thread. StartFontPreload reads the configuration on a second thread
// before the application is made; PreloadFontDatabase, called once the
// application exists, lets that thread go on to fill Qt's font database.
// WaitForFontPreload is called before the first text is measured, and while the
// application still exists. Where the process has no fontconfig, only the
// database is filled ahead.
void StartFontPreload();
void PreloadFontDatabase();
void WaitForFontPreload();

}  // namespace qv
