// The editor's own start, as the program makes it (application, icon, window with its
// creation step), shown until its first frame is painted.

#include <QApplication>

#include "application_setup.h"
#include "first_paint.h"
#include "font_preload.h"
#include "heap_prefault.h"
#include "main_form.h"
#include "qt_dialogs.h"

int main(int argc, char* argv[]) {
  qv::StartHeapPrefault();
  qv::StartFontPreload();
  QApplication app(argc, argv);
  qv::PreloadFontDatabase();
  qv::SetUpApplication();
  qv::QtDialogs dialogs;
  qv::TForm1 form(dialogs);
  qv::bench::ExitAfterFirstPaint(form);
  form.show();
  return QApplication::exec();
}
