// The Quorvex car editor: one window, run until Exit or until it is closed.
#include <QApplication>

#include "application_setup.h"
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
  form.show();
  return QApplication::exec();
}
