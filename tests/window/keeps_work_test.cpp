// SPDX-License-Identifier: GPL-3.0-or-later
// The window never throws a user's work away unasked: the question before a load,
// Exit or closing throws changes away, the "[*]" mark, the questions before a save
// replaces a file another program changed or another car's file, and the keys that
// run the commands. Without a change the commands ask nothing.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <thread>

#include "car_text_box.h"
#include "car_text_field.h"
#include "window_test_support.h"

using qv::Answer;
using qv::Question;
using qvtest::MessageKind;
using qvtest::WindowFixture;

namespace {

// Runs the event loop with `action` as its first step and returns its exit status;
// 99 when the loop was still running after `patience` ms, so a window that stays
// open shows as 99 rather than as a hang.
int RunLoopWith(const std::function<void()>& action, int patience = 3000) {
  QTimer::singleShot(0, action);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
  watchdog.start(patience);
  return QApplication::exec();
}

constexpr int kStillOpen = 99;

// The "[*]" mark follows once the event loop has run.
bool Marked(WindowFixture& f) {
  QCoreApplication::processEvents();
  return f.form().isWindowModified();
}

void Edit(WindowFixture& f, const QString& field, const QString& text) {
  f.Find<qv::CarTextField>(field)->setText(text);
}

QList<Question::Kind> Kinds(const WindowFixture& f) {
  QList<Question::Kind> kinds;
  for (const Question& q : f.dialogs.questions) kinds << q.kind;
  return kinds;
}

// Makes a later write of the file another program's, whatever the clock's grain.
void LetTimePass() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

const QByteArray kSpeedy = qvtest::SavedCarFile("Speedy", {"Fast one."});

}  // namespace

class KeepsWorkTest : public QObject {
  Q_OBJECT

 private slots:
  // A car loaded, edited and saved as the editor has always done it meets the
  // messages it always met and no question, also on Exit after the save.
  void anEditedAndSavedCarMeetsNoQuestion() {
    WindowFixture f;
    f.Show();
    QVERIFY(!Marked(f));
    const QString path = f.Path("Cars/speedy.car");
    qvtest::WriteBytes(path, kSpeedy);
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QVERIFY(!Marked(f));
    Edit(f, "Edit_Name", "Speedier");
    qvtest::TypeText(f.Find<QWidget>("Edit_grip"), "5");
    QVERIFY(Marked(f));
    const QString saved = f.Path("Cars/Speedier.car");
    f.dialogs.saveAnswers.enqueue(saved);
    f.Click("Button_Save");
    QVERIFY(!Marked(f));
    // Saved back to its own file after another change: still no question.
    Edit(f, "Edit_Author", "Jo");
    f.dialogs.saveAnswers.enqueue(saved);
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.Texts(), QStringList({"Program is trying to load now..." + path,
                                             "You have loaded speedy.car succesfully!",
                                             "You have saved Speedier.car succesfully!",
                                             "You have saved Speedier.car succesfully!"}));
    QVERIFY(qvtest::ReadBytes(saved).contains("# Author: Jo\r\n"));
    QCOMPARE(RunLoopWith([&] { f.Click("Button_Exit"); }), 0);
    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(f.dialogs.unexpectedDialogs, 0);
  }

  // Without a change nothing asks: the start car, a base car, a loaded file.
  void noChangeNoQuestion_data() {
    QTest::addColumn<int>("choice");
    QTest::newRow("Glannet at start") << 2;
    QTest::newRow("Tarvik") << 0;
    QTest::newRow("a file") << 4;
  }
  void noChangeNoQuestion() {
    QFETCH(int, choice);
    WindowFixture f;
    f.Show();
    qvtest::WriteBytes(f.Path("Cars/speedy.car"), kSpeedy);
    f.dialogs.openAnswers.enqueue(f.Path("Cars/speedy.car"));
    if (choice != 2) f.LoadChoice(choice);
    // A field left unchanged, a trackbar moved there and back.
    f.Find<QWidget>("Edit_grip")->setFocus();
    auto* bar = f.Find<QSlider>("TrackBar_weight");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Left);
    QVERIFY(!Marked(f));
    f.LoadChoice(2);
    f.form().openCarFile(f.Path("Cars/speedy.car"));
    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(RunLoopWith([&] { f.form().close(); }), 0);
    QVERIFY(f.dialogs.questions.isEmpty());
  }

  // Every change of the car marks it, and undoing the change takes the mark away.
  void theMarkFollowsTheCar_data() {
    QTest::addColumn<std::function<void(WindowFixture&)>>("change");
    QTest::addColumn<std::function<void(WindowFixture&)>>("undo");
    using Step = std::function<void(WindowFixture&)>;
    QTest::newRow("name") << Step([](WindowFixture& f) { Edit(f, "Edit_Name", "X"); })
                          << Step([](WindowFixture& f) { Edit(f, "Edit_Name", "Glannet"); });
    QTest::newRow("author") << Step([](WindowFixture& f) { Edit(f, "Edit_Author", "Jo"); })
                            << Step([](WindowFixture& f) { Edit(f, "Edit_Author", "Unknown"); });
    QTest::newRow("flag") << Step([](WindowFixture& f) {
      f.Find<QCheckBox>("CheckBox_antislide_1")->toggle();
    }) << Step([](WindowFixture& f) { f.Find<QCheckBox>("CheckBox_antislide_1")->toggle(); });
    QTest::newRow("description") << Step([](WindowFixture& f) {
      f.Find<qv::CarTextBox>("Memo_Description")->appendPlainText("more");
    }) << Step([](WindowFixture& f) {
      QTest::keyClick(f.Find<qv::CarTextBox>("Memo_Description"), Qt::Key_Z, Qt::ControlModifier);
    });
    QTest::newRow("trackbar") << Step([](WindowFixture& f) {
      auto* bar = f.Find<QSlider>("TrackBar_grip");
      bar->setFocus();
      QTest::keyClick(bar, Qt::Key_Right);
    }) << Step([](WindowFixture& f) {
      QTest::keyClick(f.Find<QSlider>("TrackBar_grip"), Qt::Key_Left);
    });
  }
  void theMarkFollowsTheCar() {
    QFETCH(std::function<void(WindowFixture&)>, change);
    QFETCH(std::function<void(WindowFixture&)>, undo);
    WindowFixture f;
    f.Show();
    QVERIFY(!Marked(f));
    QVERIFY(f.form().windowTitle().endsWith("[*]"));
    change(f);
    QVERIFY(Marked(f));
    QVERIFY(f.form().isModified());
    undo(f);
    QVERIFY(!Marked(f));
    QVERIFY(!f.form().isModified());
  }

  // A held text is compared by its hold: unchanged while held, changed once
  // discarded; the leave pass after a load counts as part of the load, also when
  // it fails.
  void heldTextsAndTheLeavePassAreNoChange() {
    WindowFixture f;
    f.Show();
    QByteArray car = kSpeedy;
    car.replace("Speedy\r\n", QByteArray(40000, 'n') + "\r\n");
    car.replace("weight 700", "weight abc");
    const QString path = f.Path("Cars/held.car");
    qvtest::WriteBytes(path, car);
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.messages.last().kind, MessageKind::kError);  // the failed pass
    QVERIFY(f.Find<qv::CarTextField>("Edit_Name")->IsHeld());
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,75"));
    QVERIFY(!Marked(f));
    QTest::keyClick(f.Find<qv::CarTextField>("Edit_Name"), Qt::Key_Delete);
    QVERIFY(Marked(f));
  }

  // The question on each command that throws changes away; Cancel keeps the edit
  // and does nothing else, Discard goes on.
  void aChangeIsAskedAbout_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Load Car") << "load";
    QTest::newRow("Load Car, Other Car...") << "other";
    QTest::newRow("a dropped file") << "drop";
    QTest::newRow("Exit") << "exit";
    QTest::newRow("closing the window") << "close";
  }
  void aChangeIsAskedAbout() {
    QFETCH(QString, command);
    WindowFixture f;
    f.Show();
    const QString path = f.Path("Cars/speedy.car");
    qvtest::WriteBytes(path, kSpeedy);
    const auto run = [&] {
      if (command == "load") f.LoadChoice(2);
      if (command == "other") {
        f.dialogs.openAnswers.enqueue(path);
        f.LoadChoice(4);
      }
      if (command == "drop") f.form().openCarFile(path);
      if (command == "exit") f.Click("Button_Exit");
      if (command == "close") f.form().close();
    };
    const bool ends = command == "exit" || command == "close";
    Edit(f, "Edit_Name", "Mine");

    f.dialogs.answers.enqueue(Answer::kCancel);
    if (ends) {
      QCOMPARE(RunLoopWith(run, 300), kStillOpen);
    } else {
      run();
    }
    QCOMPARE(Kinds(f), QList{Question::Kind::kUnsaved});
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].title, f.form().applicationTitle());
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Mine"));
    QVERIFY(f.form().isVisible());
    QVERIFY(Marked(f));
    QCOMPARE(f.dialogs.unexpectedDialogs, 0);

    f.dialogs.answers.enqueue(Answer::kDiscard);
    if (ends) {
      QCOMPARE(RunLoopWith(run), 0);
    } else {
      run();
      QCOMPARE(f.Text("Edit_Name"), command == "load" ? "Glannet" : "Speedy");
      QVERIFY(!Marked(f));
    }
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.unexpectedDialogs, 0);
  }

  // Save in the question saves, then goes on; a save that is cancelled or fails
  // stops the command.
  void saveInTheQuestionSavesFirst() {
    WindowFixture f;
    f.Show();
    Edit(f, "Edit_Name", "Mine");
    const QString path = f.Path("Cars/Mine.car");

    f.dialogs.answers.enqueue(Answer::kSave);
    f.dialogs.saveAnswers.enqueue(std::nullopt);
    QCOMPARE(RunLoopWith([&] { f.form().close(); }, 300), kStillOpen);
    QVERIFY(!QFile::exists(path));

    f.dialogs.answers.enqueue(Answer::kSave);
    f.dialogs.saveAnswers.enqueue(f.Path("no folder/Mine.car"));
    QCOMPARE(RunLoopWith([&] { f.Click("Button_Exit"); }, 300), kStillOpen);
    QCOMPARE(f.dialogs.messages.last().kind, MessageKind::kError);

    f.dialogs.answers.enqueue(Answer::kSave);
    f.dialogs.saveAnswers.enqueue(path);
    QCOMPARE(RunLoopWith([&] { f.form().close(); }), 0);
    QVERIFY(qvtest::ReadBytes(path).contains("Car\r\nMine\r\n"));
    QCOMPARE(f.dialogs.Texts().last(), QStringLiteral("You have saved Mine.car succesfully!"));
    QCOMPARE(f.dialogs.saveRequests.size(), 3);
    QCOMPARE(f.dialogs.saveRequests[2].fileName, QStringLiteral("Mine.car"));

    // On a load, the saved car is what the load then replaces.
    Edit(f, "Edit_Name", "Mine too");
    f.dialogs.answers.enqueue(Answer::kSave);
    f.dialogs.saveAnswers.enqueue(f.Path("Cars/Mine too.car"));
    f.LoadChoice(0);
    QVERIFY(QFile::exists(f.Path("Cars/Mine too.car")));
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Tarvik"));
    QCOMPARE(f.dialogs.unexpectedDialogs, 0);
  }

  // Another car's file is replaced only after Qt's overwrite question; No goes
  // back to the save dialog.
  void anotherFileIsReplacedOnlyWhenTheUserSaysSo() {
    WindowFixture f;
    f.Open();
    const QString other = f.Path("Cars/Glannet.car");
    qvtest::WriteBytes(other, kSpeedy);
    f.dialogs.saveAnswers.enqueue(other);
    f.dialogs.answers.enqueue(Answer::kCancel);
    f.dialogs.saveAnswers.enqueue(std::nullopt);
    f.Click("Button_Save");
    QCOMPARE(Kinds(f), QList{Question::Kind::kOverwrite});
    QCOMPARE(f.dialogs.questions[0].text,
             QStringLiteral("Glannet.car already exists.\nDo you want to replace it?"));
    QCOMPARE(f.dialogs.saveRequests.size(), 2);
    QCOMPARE(f.dialogs.saveRequests[1].fileName, other);
    QCOMPARE(qvtest::ReadBytes(other), kSpeedy);
    QCOMPARE(f.dialogs.messages.size(), 1);

    f.dialogs.saveAnswers.enqueue(other);
    f.dialogs.answers.enqueue(Answer::kReplace);
    f.Click("Button_Save");
    QVERIFY(qvtest::ReadBytes(other).contains("Car\r\nGlannet\r\n"));
    QCOMPARE(f.dialogs.Texts().last(), QStringLiteral("You have saved Glannet.car succesfully!"));
    // From now on it is this car's own file.
    f.dialogs.saveAnswers.enqueue(other);
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.unexpectedDialogs, 0);
  }

  // The file the car was loaded from is saved over without a question, by any
  // spelling of its path; a folder is no file to ask about.
  void itsOwnFileIsSavedOverWithoutAQuestion() {
    WindowFixture f;
    f.Open();
    const QString path = f.Path("Cars/speedy.car");
    qvtest::WriteBytes(path, kSpeedy);
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    Edit(f, "Edit_grip", "33");
    f.dialogs.saveAnswers.enqueue(path);
    f.Click("Button_Save");
    QVERIFY(qvtest::ReadBytes(path).contains("  grip 33\r\n"));
    QVERIFY(QFile::link(path, f.Path("Cars/link.car")));
    f.dialogs.saveAnswers.enqueue(f.Path("Cars/../Cars/link.car"));
    f.Click("Button_Save");
    f.dialogs.saveAnswers.enqueue(f.Path("Cars"));
    f.Click("Button_Save");
    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(f.dialogs.messages.last().text, QStringLiteral("Dateizugriff verweigert."));
  }

  // Rewritten by another program since it was loaded or saved, the car's own file
  // is replaced only after a question that names it; Cancel keeps the other
  // program's bytes. A file deleted meanwhile is simply written again.
  void itsOwnFileChangedOnDiskIsAskedAbout_data() {
    QTest::addColumn<bool>("loaded");  // else saved first
    QTest::newRow("loaded from it") << true;
    QTest::newRow("saved to it") << false;
  }
  void itsOwnFileChangedOnDiskIsAskedAbout() {
    QFETCH(bool, loaded);
    WindowFixture f;
    f.Open();
    const QString path = f.Path("Cars/Glannet.car");
    if (loaded) {
      qvtest::WriteBytes(path, kSpeedy);
      f.dialogs.openAnswers.enqueue(path);
      f.LoadChoice(4);
    } else {
      f.dialogs.saveAnswers.enqueue(path);
      f.Click("Button_Save");
    }
    LetTimePass();
    const QByteArray theirs = qvtest::SavedCarFile("Theirs", {"Written by qvcar."});
    qvtest::WriteBytes(path, theirs);
    f.dialogs.messages.clear();

    f.dialogs.saveAnswers.enqueue(path);
    f.dialogs.answers.enqueue(Answer::kCancel);
    f.Click("Button_Save");
    QCOMPARE(Kinds(f), QList{Question::Kind::kChangedOnDisk});
    QVERIFY(f.dialogs.questions[0].text.contains(path));
    QCOMPARE(qvtest::ReadBytes(path), theirs);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.saveRequests.size(), loaded ? 1 : 2);

    f.dialogs.saveAnswers.enqueue(path);
    f.dialogs.answers.enqueue(Answer::kReplace);
    f.Click("Button_Save");
    QVERIFY(!qvtest::ReadBytes(path).contains("Theirs"));
    QCOMPARE(f.dialogs.messages.last().text,
             QStringLiteral("You have saved Glannet.car succesfully!"));

    QVERIFY(QFile::remove(path));
    f.dialogs.saveAnswers.enqueue(path);
    f.Click("Button_Save");
    QVERIFY(QFile::exists(path));
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.unexpectedDialogs, 0);
  }

  // Ctrl+S, Ctrl+O and Ctrl+Q run Save Car, Load Car with "Other Car..." and Exit;
  // Save Car by its key leaves the field being typed in first, as a click would.
  void standardKeysRunTheCommands() {
    WindowFixture f;
    f.Show();
    auto* viscosity = f.Find<qv::CarTextField>("Edit_viscosity");
    viscosity->setFocus();
    viscosity->selectAll();
    qvtest::TypeText(viscosity, "0.5");
    const QString path = f.Path("Cars/Glannet.car");
    f.dialogs.saveAnswers.enqueue(path);
    QTest::keySequence(&f.form(), QKeySequence::Save);
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    QVERIFY(qvtest::ReadBytes(path).contains("  viscosity 0.5\r\n"));
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,5"));
    QVERIFY(viscosity->hasFocus());

    const QString speedy = f.Path("Cars/speedy.car");
    qvtest::WriteBytes(speedy, kSpeedy);
    f.dialogs.openAnswers.enqueue(speedy);
    QTest::keySequence(&f.form(), QKeySequence::Open);
    QCOMPARE(f.dialogs.openRequests.size(), 1);
    QVERIFY(f.Find<QRadioButton>("RadioGroup_Car_Item4")->isChecked());
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Speedy"));

    // Windows, and Qt's offscreen platform with it, binds no key to Quit: Alt+F4
    // closes the window there. The desktops' Ctrl+Q is tried under X11.
    if (QKeySequence(QKeySequence::Quit).isEmpty()) QSKIP("this platform binds no Quit key");
    Edit(f, "Edit_Name", "Mine");
    f.dialogs.answers.enqueue(Answer::kDiscard);
    QCOMPARE(RunLoopWith([&] { QTest::keySequence(&f.form(), QKeySequence::Quit); }), 0);
    QCOMPARE(Kinds(f), QList{Question::Kind::kUnsaved});
    QCOMPARE(f.dialogs.unexpectedDialogs, 0);
  }
};

QV_WINDOW_TEST_MAIN(KeepsWorkTest)
#include "keeps_work_test.moc"
