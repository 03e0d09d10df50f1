// The Quorvex car editor: one window, run until Exit or until it is closed.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "main_form.h"
#include "program_icon.h"
#include "qt_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(qv::ProgramIconImage())));
  QApplication::setDesktopFileName(QStringLiteral("quorvex-car-editor"));
  qv::QtDialogs dialogs;
  qv::TForm1 form(dialogs);
  form.show();
  return QApplication::exec();
}
