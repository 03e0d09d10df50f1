// SPDX-License-Identifier: GPL-3.0-or-later
// Save Car onto storage that fails: each system call of the save failing in turn. The
// error box names the cause, no success message follows, the earlier file stays as
// it was and no temporary file is left in the folder.
#include <sys/mount.h>

#include <QDir>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "car_text_box.h"
#include "failing_save_syscalls.h"
#include "window_test_support.h"

using qvtest::MessageKind;
using qvtest::WindowFixture;

namespace {

const QByteArray kEarlier = "Car\r\nEarlier\r\nEnd\r\n";

}  // namespace

class FailingSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void eachCallOfTheSaveFailing_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("disk full") << ENOSPC << "E/A-Fehler 28.";
    QTest::newRow("input/output error") << EIO << "E/A-Fehler 5.";
  }

  void eachCallOfTheSaveFailing() {
    QFETCH(int, error);
    QFETCH(QString, message);
    WindowFixture f;
    f.Open();
    // About 300 KB: several full write buffers and a flush.
    f.Find<qv::CarTextBox>("Memo_Description")
        ->setPlainText(QStringList(6000, QString(48, u'd')).join(u'\n'));
    const QString path = f.Path("Cars/mine.car");
    const QStringList folder = {"mine.car"};

    std::vector<std::string> calls;  // of a save that replaces an earlier file
    qvtest::WriteBytes(path, kEarlier);
    {
      qvtest::FailingSaveSyscalls logged;
      f.dialogs.saveAnswers.enqueue(path);
      // Another car's file: the save asks before it replaces it.
      f.dialogs.answers.enqueue(qv::Answer::kReplace);
      f.Click("Button_Save");
      calls = logged.Calls();
    }
    QCOMPARE(f.dialogs.Texts().mid(1), QStringList{"You have saved mine.car succesfully!"});
    QVERIFY(std::count(calls.begin(), calls.end(), "write") >= 5);
    const QByteArray saved = qvtest::ReadBytes(path);

    for (size_t at = 0; at < calls.size(); ++at) {
      const QByteArray label = QByteArray::number(qulonglong(at + 1)) + ": " + calls[at].c_str();
      qvtest::WriteBytes(path, kEarlier);
      f.dialogs.messages.clear();
      {
        // The call at `at`, whatever its name, fails.
        qvtest::FailingSaveSyscalls failing({{"", static_cast<int>(at) + 1, error}});
        f.dialogs.saveAnswers.enqueue(path);
        // The earlier car put back is another program's change: replace it.
        f.dialogs.answers.enqueue(qv::Answer::kReplace);
        f.Click("Button_Save");
      }
      QVERIFY2(!f.dialogs.messages.isEmpty() &&
                   f.dialogs.messages.takeFirst().kind == MessageKind::kQuestion,
               label);
      // Closing what nothing was written to loses nothing: the save may go on.
      const bool beforeAnyWrite =
          std::find(calls.begin(), calls.begin() + at, "write") == calls.begin() + at;
      if (calls[at] == "close" && beforeAnyWrite && f.dialogs.messages.size() == 1 &&
          f.dialogs.messages[0].kind == MessageKind::kInformation) {
        QVERIFY2(qvtest::ReadBytes(path).size() == saved.size(), label);
        continue;
      }
      QVERIFY2(f.dialogs.messages.size() == 1, label);
      QVERIFY2(f.dialogs.messages[0].kind == MessageKind::kError, label);
      // The last open is the folder's, synced after the rename: the failure is shown as
      // one that leaves the new car in place, and that car is whole.
      const size_t folderOpen =
          calls.size() - 1 - (std::find(calls.rbegin(), calls.rend(), "open") - calls.rbegin());
      const QString shown = at < folderOpen ? message
                                            : message.chopped(1) + ". The new car is in '" + path +
                                                  "', but its folder could not be flushed to "
                                                  "disk: it may not survive a power cut.";
      QVERIFY2(f.dialogs.messages[0].text == shown, label);
      if (at >= folderOpen) {
        QVERIFY2(qvtest::ReadBytes(path).size() == saved.size(), label);  // the date may differ
      } else {
        QVERIFY2(qvtest::ReadBytes(path) == kEarlier, label);
      }
      QVERIFY2(QDir(f.Path("Cars")).entryList(QDir::Files | QDir::Hidden) == folder, label);
    }
  }

  // The cars folder on a 64 KiB tmpfs of its own, a disk that really runs full.
  void fullDisk() {
    WindowFixture f;
    f.Open();
    const QString folder = f.Path("Cars");
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0) {
      QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here (%1; it needs CAP_SYS_ADMIN)")
                           .arg(std::strerror(errno))));
    }
    const QString path = folder + "/mine.car";
    f.dialogs.saveAnswers.enqueue(path);
    f.Click("Button_Save");
    const QByteArray earlier = qvtest::ReadBytes(path);
    QVERIFY(earlier.startsWith("# This comments"));
    f.Find<qv::CarTextBox>("Memo_Description")
        ->setPlainText(QStringList(6000, QString(48, u'd')).join(u'\n'));
    f.dialogs.messages.clear();
    f.dialogs.saveAnswers.enqueue(path);
    f.Click("Button_Save");
    const QStringList texts = f.dialogs.Texts();
    const QByteArray after = qvtest::ReadBytes(path);
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    QCOMPARE(texts, QStringList{"E/A-Fehler 28."});
    QCOMPARE(f.dialogs.messages[0].kind, MessageKind::kError);
    QCOMPARE(after, earlier);
    QCOMPARE(entries, QStringList{"mine.car"});
  }
};

QV_WINDOW_TEST_MAIN(FailingSaveTest)
#include "failing_save_test.moc"
