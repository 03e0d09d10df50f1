// SPDX-License-Identifier: GPL-3.0-or-later
// Exit and closing the window end the event loop, with status 0.
#include <QTimer>

#include "window_test_support.h"

using qvtest::WindowFixture;

namespace {

// Runs the event loop with `action` as its first step; gives up after a while
// with status 99 so a loop that never ends fails instead of hanging.
int RunLoopWith(const std::function<void()>& action) {
  QTimer::singleShot(0, action);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
  watchdog.start(5000);
  return QApplication::exec();
}

}  // namespace

class ExitTest : public QObject {
  Q_OBJECT

 private slots:
  void exitEndsTheProgram() {
    WindowFixture f;
    f.Show();
    QCOMPARE(RunLoopWith([&] { f.Click("Button_Exit"); }), 0);
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  void closingTheWindowEndsTheProgram() {
    WindowFixture f;
    f.Show();
    QCOMPARE(RunLoopWith([&] { f.form().close(); }), 0);
  }
};

QV_WINDOW_TEST_MAIN(ExitTest)
#include "exit_test.moc"
