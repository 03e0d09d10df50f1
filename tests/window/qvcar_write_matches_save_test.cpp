// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar write against the window: Load Car with "Other Car..." and Save Car of the same
// file give the same bytes, the time line aside, and the same failure message. qvcar
// keeps the file's own author unless told one, so it is given the window's; its
// failure line also says where in the file the failing value stands.
#include <QProcess>

#include "window_test_support.h"

namespace {

constexpr int kDateLine = 3;

class QvcarWriteMatchesSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void SameBytesAndMessageAsTheWindow_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("leavePassFails");
    QTest::addColumn<QString>("place");
    QTest::newRow("points, a blank at a line's end, antislide 5")
        << "speedy.car" << false << QString();
    QTest::newRow("Windows-1252 bytes, commas, an empty last line")
        << "umlaut.car" << false << QString();
    QTest::newRow("the leave pass stops at steering")
        << "steering_fails.car" << true << "line 17 (steering): ";
    QTest::newRow("the leave pass stops at once")
        << "acceleration_fails.car" << true << "line 10 (acceleration): ";
  }

  void SameBytesAndMessageAsTheWindow() {
    QFETCH(QString, fixture);
    QFETCH(bool, leavePassFails);
    QFETCH(QString, place);
    qvtest::WindowFixture f;
    f.Open();
    const QString car = f.Path("in.car");
    qvtest::WriteBytes(car, qvtest::ReadBytes(QStringLiteral(QV_FIXTURES_DIR "/qvcar/") + fixture));

    const QString saved = f.Path("saved.car");
    f.dialogs.openAnswers.enqueue(car);
    f.LoadChoice(4);
    f.dialogs.saveAnswers.enqueue(saved);
    f.Click("Button_Save");
    // Trying to load, loaded, the leave pass's error if any, saved.
    const QStringList windowTexts = f.dialogs.Texts();
    QCOMPARE(windowTexts.size(), leavePassFails ? 4 : 3);

    const QString written = f.Path("written.car");
    QProcess qvcar;
    const QString author = f.Text("Edit_Author");
    qvcar.start(QStringLiteral(QV_QVCAR_PATH), {"write", car, "-o", written, "--author", author});
    QVERIFY(qvcar.waitForFinished(30000));
    QCOMPARE(qvcar.exitCode(), leavePassFails ? 1 : 0);
    // qvcar writes the car and nothing to standard output; a failure to standard error.
    QCOMPARE(qvcar.readAllStandardOutput(), QByteArray());
    const QString printed = QString::fromUtf8(qvcar.readAllStandardError());
    QCOMPARE(printed, leavePassFails ? car + ": " + place + windowTexts[2] + "\n" : QString());

    const QByteArray windowBytes = qvtest::ReadBytes(saved);
    QVERIFY(windowBytes.endsWith("End\r\n"));
    QCOMPARE(qvtest::WithoutLine(qvtest::ReadBytes(written), kDateLine),
             qvtest::WithoutLine(windowBytes, kDateLine));
  }
};

}  // namespace

QV_WINDOW_TEST_MAIN(QvcarWriteMatchesSaveTest)
#include "qvcar_write_matches_save_test.moc"
