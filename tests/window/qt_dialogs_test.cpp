// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real dialogs, answered by keys: what they return for typed
// names and that they ask nothing about existing files.
#include "qt_dialogs.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "message_text.h"
#include "window_test_support.h"

namespace {

// Calls `answer` with the modal dialog as soon as one is open. Anything still
// open after a few seconds (such as a question nobody expected) is rejected,
// so a wrong dialog fails the test instead of hanging it.
void AnswerNextModal(const std::function<void(QWidget*)>& answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->deleteLater();
      poll->stop();
      answer(modal);
      QTimer::singleShot(3000, [] {
        while (auto* left = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          left->reject();
        }
      });
    }
  });
  poll->start(10);
}

void TypeFileNameAndEnter(QWidget* modal, const QString& name) {
  auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(edit);
  edit->setText(name);
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void openReturnsTheTypedNameOfAMissingFile() {
    QTemporaryDir dir;
    qv::QtDialogs dialogs;
    QString title;
    AnswerNextModal([&](QWidget* modal) {
      title = modal->windowTitle();
      TypeFileNameAndEnter(modal, "missing.car");
    });
    const auto chosen = dialogs.OpenFile({"Select a Quorvex Car", dir.path(), ""});
    QCOMPARE(title, QStringLiteral("Select a Quorvex Car"));
    QCOMPARE(chosen, std::optional<QString>(dir.filePath("missing.car")));
  }

  void saveReturnsAnExistingFileWithoutAsking() {
    QTemporaryDir dir;
    qvtest::WriteBytes(dir.filePath("Glannet.car"), "old");
    qv::QtDialogs dialogs;
    QString offered;
    AnswerNextModal([&](QWidget* modal) {
      auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
      offered = edit->text();
      QTest::keyClick(edit, Qt::Key_Return);
    });
    const auto chosen = dialogs.SaveFile({"Save", dir.path(), "Glannet.car"});
    QCOMPARE(offered, QStringLiteral("Glannet.car"));
    QCOMPARE(chosen, std::optional<QString>(dir.filePath("Glannet.car")));
  }

  void saveAddsNoExtension() {
    QTemporaryDir dir;
    qv::QtDialogs dialogs;
    AnswerNextModal([](QWidget* modal) { TypeFileNameAndEnter(modal, "race2"); });
    QCOMPARE(dialogs.SaveFile({"Save", dir.path(), "Glannet.car"}),
             std::optional<QString>(dir.filePath("race2")));
  }

  void cancelReturnsNothing() {
    QTemporaryDir dir;
    qv::QtDialogs dialogs;
    AnswerNextModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QCOMPARE(dialogs.OpenFile({"Open", dir.path(), ""}), std::nullopt);
  }

  // The file dialogs belong to the main window and open on its screen, centred
  // across it with a third of the free height above them.
  void fileDialogsBelongToTheWindowAndOpenOnItsScreen_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
  }

  void fileDialogsBelongToTheWindowAndOpenOnItsScreen() {
    QFETCH(bool, save);
    QTemporaryDir dir;
    QWidget owner;
    owner.setGeometry(20, 30, 300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    qv::QtDialogs dialogs;
    dialogs.SetOwner(&owner);
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QRect frame;
    AnswerNextModal([&](QWidget* modal) {
      parent = modal->parentWidget();
      transientParent = modal->windowHandle()->transientParent();
      frame = modal->frameGeometry();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    if (save) {
      dialogs.SaveFile({"Save", dir.path(), "x.car"});
    } else {
      dialogs.OpenFile({"Open", dir.path(), ""});
    }
    QCOMPARE(parent, &owner);
    QCOMPARE(transientParent, owner.windowHandle());
    const QRect screen = owner.screen()->geometry();
    QVERIFY2(frame.width() < screen.width() && frame.height() < screen.height(),
             "the dialog fills the screen; its place would prove nothing");
    QCOMPARE(frame.left() - screen.left(), (screen.width() - frame.width()) / 2);
    QCOMPARE(frame.top() - screen.top(), (screen.height() - frame.height()) / 3);
  }

  // A hostile file's line of 10 MB quoted in the error box: the box comes up at
  // once, showing the message's start and end.
  void hugeMessageShowsAtOnce() {
    qv::QtDialogs dialogs;
    const QString end = QString::fromUtf8("' ist kein gültiger Integerwert.");
    const QString message = "'" + QString(10 * 1024 * 1024, 'x') + end;
    QString text;
    AnswerNextModal([&](QWidget* modal) {
      text = qobject_cast<QMessageBox*>(modal)->text();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    QElapsedTimer timer;
    timer.start();
    dialogs.Error("quorvex-car-editor", message);
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed()) + " ms"));
    QCOMPARE(text, qv::ShownMessage(message));
    QVERIFY(text.endsWith(end));
  }

  void messageBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    QTest::newRow("information") << false << int(QMessageBox::NoIcon);
    QTest::newRow("error") << true << int(QMessageBox::Critical);
  }

  void messageBoxes() {
    QFETCH(bool, error);
    QFETCH(int, icon);
    qv::QtDialogs dialogs;
    QString title, text, spoken;
    int shownIcon = -1;
    int buttons = -1;
    int format = -1;
    AnswerNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      title = box->windowTitle();
      text = box->text();
      format = box->textFormat();
      shownIcon = box->icon();
      buttons = box->buttons().size();
      spoken = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
      QTest::keyClick(box, Qt::Key_Escape);  // OK is also the cancel button
    });
    // A field's text is shown with its tags, not rendered.
    const QString message = QString::fromUtf8("'<b>5' ist kein gültiger Integerwert.");
    if (error) {
      dialogs.Error("quorvex-car-editor", message);
    } else {
      dialogs.Information("quorvex-car-editor", message);
    }
    QCOMPARE(title, QStringLiteral("quorvex-car-editor"));
    QCOMPARE(text, message);
    QCOMPARE(format, int(Qt::PlainText));
    QCOMPARE(shownIcon, icon);
    QCOMPARE(buttons, 1);
    // A screen reader names the box before it reads it: the news comes first.
    QCOMPARE(spoken, message + "\nquorvex-car-editor");
  }

  // The questions are Qt's own boxes with the buttons a desktop user expects, the
  // safe answer on Esc, and named by their question like the messages.
  void questions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("escapeAnswer");
    using K = qv::Question::Kind;
    QTest::newRow("unsaved") << int(K::kUnsaved) << QStringList{"Save", "Discard", "Cancel"}
                             << int(qv::Answer::kCancel);
    QTest::newRow("changed on disk")
        << int(K::kChangedOnDisk) << QStringList{"Replace", "Cancel"} << int(qv::Answer::kCancel);
    QTest::newRow("overwrite") << int(K::kOverwrite) << QStringList{"Yes", "No"}
                               << int(qv::Answer::kCancel);
  }

  void questions() {
    QFETCH(int, kind);
    QFETCH(QStringList, buttons);
    QFETCH(int, escapeAnswer);
    qv::QtDialogs dialogs;
    QStringList shownButtons;
    QString spoken;
    AnswerNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box);
      for (QAbstractButton* button : box->buttons()) {
        shownButtons << button->text().remove(u'&');
      }
      spoken = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    const qv::Answer answer = dialogs.Ask(
        "quorvex-car-editor", {qv::Question::Kind(kind), "Cars/<b>Speedy.car</b> changed?", ""});
    QCOMPARE(int(answer), escapeAnswer);
    shownButtons.sort();
    buttons.sort();
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(spoken, QStringLiteral("Cars/<b>Speedy.car</b> changed?\nquorvex-car-editor"));
  }
};

QV_WINDOW_TEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
