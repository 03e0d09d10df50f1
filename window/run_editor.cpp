// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_editor.h"

#include <QApplication>

#include "application_setup.h"
#include "car_editor_window.h"
#include "qt_dialogs.h"

namespace qv {

int RunEditor(int& argc, char** argv, const std::optional<QString>& file,
              const std::function<void(QWidget&)>& beforeShow) {
  QApplication app(argc, argv);
  SetUpApplication();
  QtDialogs dialogs;
  CarEditorWindow form(dialogs);
  dialogs.SetOwner(&form);
  if (beforeShow) beforeShow(form);
  form.show();
  // Its messages come up over the window, from the event loop.
  if (file) {
    QMetaObject::invokeMethod(
        &form, [&form, &file] { form.openCarFile(*file); }, Qt::QueuedConnection);
  }
  return QApplication::exec();
}

}  // namespace qv
