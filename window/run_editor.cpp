#include "run_editor.h"

#include <QApplication>

#include "application_setup.h"
#include "main_form.h"
#include "qt_dialogs.h"

namespace qv {

int RunEditor(int& argc, char** argv, const std::optional<QString>& file,
              const std::function<void(QWidget&)>& beforeShow) {
  QApplication app(argc, argv);
  SetUpApplication();
  QtDialogs dialogs;
  TForm1 form(dialogs);
  dialogs.SetOwner(&form);
  if (beforeShow) beforeShow(form);
  form.show();
  // Its messages come up over the window, from the event loop.
  if (file) {
    QMetaObject::invokeMethod(
        &form, [&form, &file] { form.OpenCarFile(*file); }, Qt::QueuedConnection);
  }
  return QApplication::exec();
}

}  // namespace qv
