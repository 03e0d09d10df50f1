// SPDX-License-Identifier: GPL-3.0-or-later
// The texts around messages: the period of the error box, the title of every
// box, and the field bytes that conversion messages quote.
#include "message_text.h"

#include "failure_text.h"
#include "window_test_support.h"

class MessageTextTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows mark where a period is added. It is added after a letter, a digit or a slash. It is
  // not added after a period, exclamation mark, parenthesis, blank, hyphen or apostrophe, and an
  // empty message stays empty.
  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letter") << "Datei nicht gefunden"
                            << "Datei nicht gefunden.";
    QTest::newRow("digit") << "E/A-Fehler 5"
                           << "E/A-Fehler 5.";
    QTest::newRow("period") << "Ende."
                            << "Ende.";
    QTest::newRow("exclamation") << "Halt!"
                                 << "Halt!";
    QTest::newRow("parenthesis") << "(x)"
                                 << "(x)";
    QTest::newRow("blank") << "x "
                           << "x ";
    // '-' sorts just below '.' and '/' just above it. These two rows pin both sides of the period,
    // so a boundary off by one fails one of them.
    QTest::newRow("hyphen sorts before the period") << "x-"
                                                    << "x-";
    QTest::newRow("slash sorts after it") << "x/"
                                          << "x/.";
    QTest::newRow("apostrophe") << "'a'"
                                << "'a'";
    // A non-ASCII final letter gets the period just as an ASCII one does.
    QTest::newRow("umlaut") << "Gleitkommaüberlau"
                            << "Gleitkommaüberlau.";
  }

  void errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(qv::ErrorBoxText(message), shown);
  }

  void longMessagesAreShownByTheirStartAndEnd() {
    const QString end = QString::fromUtf8("' ist kein gültiger Integerwert.");
    // The length works out as 1 + (kShownMessageLength − 1 − end.size()) + end.size(), which is
    // exactly kShownMessageLength. A message at the limit must come back unchanged.
    const QString exact = "'" + QString(qv::kShownMessageLength - 1 - end.size(), 'x') + end;
    QCOMPARE(qv::ShownMessage(exact), exact);
    // Over the limit, the text is cut to exactly the limit. It keeps its start and its end, joined
    // by " … " between the last kept x and the first kept y.
    const QString huge = "'" + QString(1000000, 'x') + QString(300, 'y') + end;
    const QString shown = qv::ShownMessage(huge);
    QCOMPARE(shown.size(), qv::kShownMessageLength);
    QVERIFY(shown.startsWith("'xxxx"));
    QVERIFY(shown.contains(QString::fromUtf8("x \u2026 y")));
    QVERIFY(shown.endsWith("yyy" + end));
  }

  // A core message of megabytes is shown as the whole one would be, Windows-1252
  // bytes of its quoted text included, without converting all of it.
  void hugeCoreMessagesShowTheirStartAndEnd() {
    const std::string end = "' ist kein g\xC3\xBCltiger Integerwert";
    // The quoted text begins and ends with single Windows-1252 bytes. The test expects them
    // converted both in the full UTF-8 failure text and in the shortened core message text.
    const qv::CarError message = qv::CarError::Quoting(
        "\xE9" + std::string(3000000, 'x') + std::string(300, 'y') + "\x80", end.substr(1));
    const QString whole = QString::fromUtf8(qv::FailureTextUtf8(message).c_str());
    QVERIFY(whole.startsWith(QString::fromUtf8("'\u00E9xx")));
    QVERIFY(whole.endsWith(QString::fromUtf8("y\u20AC' ist kein gültiger Integerwert")));
    const QString text = qv::CoreMessageText(message);
    // The core text stays far below the megabytes of the message. Once it is boxed and shortened,
    // it must still equal the boxed and shortened whole text.
    QVERIFY(text.size() < 20000);
    QCOMPARE(qv::ShownMessage(qv::ErrorBoxText(text)), qv::ShownMessage(qv::ErrorBoxText(whole)));
  }

  // A title is the program's file name without its folders, cut at its first point. Its first
  // letter is a capital and the rest are lowercase, non-ASCII letters included.
  void applicationTitle_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/quorvex-car-editor"
                           << "quorvex-car-editor";
    QTest::newRow("capitals") << "/opt/QV/QVCarTool"
                              << "Qvcartool";
    QTest::newRow("cut at first point") << "/x/Car.Editor.exe"
                                        << "Car";
    QTest::newRow("folder with a point") << "/a.b/Tool"
                                         << "Tool";
    QTest::newRow("non-ASCII letters") << "/x/ÄRGER"
                                       << "Ärger";
  }

  void applicationTitle() {
    QFETCH(QString, program);
    QFETCH(QString, title);
    QCOMPARE(qv::ApplicationTitle(program), title);
  }

  void conversionMessagesQuoteWindows1252Bytes() {
    // Only the quoted part is read as Windows-1252 and put in apostrophes. The text after it is
    // read as UTF-8.
    QCOMPARE(qv::CoreMessageText(
                 qv::CarError::Quoting("\xE9\x80", " ist kein g\xC3\xBCltiger Integerwert")),
             QString::fromUtf8("'é€' ist kein gültiger Integerwert"));
    QCOMPARE(qv::CoreMessageText(
                 qv::CarError::Quoting("x\xFC", " ist kein g\xC3\xBCltiger Gleitkommawert")),
             QString::fromUtf8("'xü' ist kein gültiger Gleitkommawert"));
    // A message with no quoted part is read as UTF-8 and gets no apostrophes.
    QCOMPARE(qv::CoreMessageText(qv::CarError("Gleitkomma\xC3\xBC"
                                              "berlauf")),
             QString::fromUtf8("Gleitkommaüberlauf"));
  }
};

QV_WINDOW_TEST_MAIN(MessageTextTest)
#include "message_text_test.moc"
