// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start with a car file given, as main() runs it: the window
// comes up on Glannet, then the file loads with both messages, shown in Qt's real
// message boxes, and the leave pass. The boxes are answered as they appear.
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "run_editor.h"
#include "window_test_support.h"

int main(int argc, char* argv[]) {
  qvtest::PinEnvironment();
  QTemporaryDir dir;
  if (!dir.isValid() || !QDir::setCurrent(dir.path())) return 2;
  qvtest::WriteBytes("speedy.car", "Car\r\nSpeedy\r\n  viscosity 0.5\r\nEnd\r\n");
  const QString full = QDir::current().absoluteFilePath("speedy.car");

  QStringList shown;
  QString viscosity, name;
  bool otherCar = false;
  const int status = qv::RunEditor(argc, argv, QString("speedy.car"), [&](QWidget& window) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown << box->text();
      box->done(QMessageBox::Ok);
      if (shown.size() < 2) return;
      // After the second message the leave pass runs; look once it has.
      QTimer::singleShot(50, &window, [&] {
        name = window.findChild<QLineEdit*>("Edit_Name")->text();
        viscosity = window.findChild<QLineEdit*>("Edit_viscosity")->text();
        otherCar = window.findChild<QRadioButton*>("RadioGroup_Car_Item4")->isChecked();
        QApplication::quit();
      });
    });
    poll->start(20);
    QTimer::singleShot(20000, &window, [] { QApplication::quit(); });  // never hang
  });

  const QStringList want = {"Program is trying to load now..." + full,
                            "You have loaded speedy.car succesfully!"};
  bool ok = true;
  const auto check = [&](bool passed, const QString& what) {
    std::printf("%s: %s\n", passed ? "PASS" : "FAIL", qPrintable(what));
    ok = ok && passed;
  };
  check(status == 0, "the program ends with status 0");
  check(shown == want, "two messages: " + shown.join(" | "));
  check(name == "Speedy", "the name field shows the file's name: " + name);
  check(viscosity == "0,5", "the leave pass turned the point into a comma: " + viscosity);
  check(otherCar, "the car choice shows Other Car...");
  return ok ? 0 : 1;
}
