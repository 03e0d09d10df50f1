#include "run_editor.h"

#include <QApplication>

#include "application_setup.h"
#include "font_preload.h"
#include "heap_prefault.h"
#include "main_form.h"
#include "qt_dialogs.h"

namespace qv {

int RunEditor(int& argc, char** argv, const std::function<void(QWidget&)>& beforeShow) {
  StartHeapPrefault();
  StartFontPreload();
  QApplication app(argc, argv);
  PreloadFontDatabase();
  SetUpApplication();
  QtDialogs dialogs;
  TForm1 form(dialogs);
  if (beforeShow) beforeShow(form);
  form.show();
  return QApplication::exec();
}

}  // namespace qv
