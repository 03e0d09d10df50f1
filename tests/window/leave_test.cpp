// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a parameter field: when it counts as a leave, what a failure shows, and
// that the window stays usable afterwards.
#include <QPushButton>
#include <QSlider>

#include "car_text_field.h"
#include "window_test_support.h"

using qvtest::MessageKind;
using qvtest::TypeAndTab;
using qvtest::WindowFixture;

// Each slot builds its own WindowFixture and shows it, so nothing carries over between tests; the
// failure texts compared are the exact German strings the fixture records.
class LeaveFieldTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows give the field's name without its "Edit_" prefix, the text typed before Tab, and the
  // exact error expected. An empty text, a comma or trailing blank in an integer field and
  // non-Latin characters fail as unparsable, while "1E18" in a decimal field parses but fails with
  // a different message.
  void failingLeave_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty integer") << "acceleration"
                                   << ""
                                   << "'' ist kein gültiger Integerwert.";
    QTest::newRow("empty decimal") << "viscosity"
                                   << ""
                                   << "'' ist kein gültiger Gleitkommawert.";
    QTest::newRow("comma in integer") << "acceleration"
                                      << "1,5"
                                      << "'1,5' ist kein gültiger Integerwert.";
    QTest::newRow("trailing blank") << "braking"
                                    << "40 "
                                    << "'40 ' ist kein gültiger Integerwert.";
    QTest::newRow("too many steps") << "viscosity"
                                    << "1E18"
                                    << "Ungültige Gleitkommaoperation.";
    QTest::newRow("accented text") << "grip"
                                   << "é€"
                                   << "'é€' ist kein gültiger Integerwert.";
  }

  void failingLeave() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    WindowFixture f;
    f.Show();
    // Read before typing so the check below can show that a failed leave leaves the trackbar where
    // it was.
    const int position = f.Position(field);
    TypeAndTab(f, "Edit_" + field, text);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].kind, MessageKind::kError);
    QCOMPARE(f.dialogs.messages[0].title, f.form().applicationTitle());
    QCOMPARE(f.dialogs.messages[0].text, message);
    // The field keeps the rejected text rather than being reset, and the top speed stays at the
    // start car's value.
    QCOMPARE(f.Text("Edit_" + field), text);
    QCOMPARE(f.Position(field), position);
    QCOMPARE(f.TopSpeed(), QStringLiteral("293,333333333333"));
  }

  void fieldCanBeCorrectedAfterAFailure() {
    WindowFixture f;
    f.Show();
    TypeAndTab(f, "Edit_acceleration", "");
    QCOMPARE(f.dialogs.messages.size(), 1);
    // After the failure Tab has still moved focus on to engine friction.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit_enginefriction"));
    // Going back leaves engine friction, whose top speed needs the empty acceleration.
    TypeAndTab(f, "Edit_acceleration", "230");
    QCOMPARE(f.dialogs.Texts(), QStringList({"'' ist kein gültiger Integerwert.",
                                             "'' ist kein gültiger Gleitkommawert."}));
    // Once 230 is accepted, it puts the acceleration trackbar at position 23 and raises the top
    // speed.
    QCOMPARE(f.Position("acceleration"), 23);
    QCOMPARE(f.TopSpeed(), QStringLiteral("306,666666666667"));
  }

  // Every leave normalises again, also of a text nobody typed.
  void leaveWithoutTypingStillNormalises() {
    WindowFixture f;
    f.Show();
    auto* viscosity = f.Find<qv::CarTextField>("Edit_viscosity");
    // setText alone does not normalise, and clicking into the field is no leave; only the click on
    // another field turns "0.5" into "0,5" and moves the viscosity trackbar to 10.
    viscosity->setText("0.5");
    QTest::mouseClick(viscosity, Qt::LeftButton);
    QCOMPARE(viscosity->text(), QStringLiteral("0.5"));
    QTest::mouseClick(f.Find<qv::CarTextField>("Edit_Name"), Qt::LeftButton);
    QCOMPARE(viscosity->text(), QStringLiteral("0,5"));
    QCOMPARE(f.Position("viscosity"), 10);
  }

  void switchingToAnotherWindowIsNoLeave() {
    WindowFixture f;
    f.Show();
    auto* viscosity = f.Find<qv::CarTextField>("Edit_viscosity");
    QTest::mouseClick(viscosity, Qt::LeftButton);
    viscosity->setText("0.5");
    // Activating another top-level window takes focus away without a leave, so "0.5" stays as
    // typed and focus returns to the same field; the Tab at the end is the leave that normalises
    // it.
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    QCOMPARE(viscosity->text(), QStringLiteral("0.5"));
    f.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.form()));
    QCOMPARE(QApplication::focusWidget(), viscosity);
    QCOMPARE(viscosity->text(), QStringLiteral("0.5"));
    QTest::keyClick(viscosity, Qt::Key_Tab);
    QCOMPARE(viscosity->text(), QStringLiteral("0,5"));
  }

  // A click that leaves a field whose leave fails performs nothing: no save, and
  // no trackbar left pressed behind the error box.
  void clickAfterAFailedLeavePerformsNothing() {
    WindowFixture f;
    f.Show();
    auto* acceleration = f.Find<qv::CarTextField>("Edit_acceleration");
    QTest::mouseClick(acceleration, Qt::LeftButton);
    acceleration->setText(QString());
    // With acceleration empty, the click on Save fails the leave: no save dialog is requested,
    // focus still lands on the button, and the button is not left pressed down.
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.Texts(), QStringList{"'' ist kein gültiger Integerwert."});
    QVERIFY(f.dialogs.saveRequests.isEmpty());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button_Save"));
    QVERIFY(!f.Find<QPushButton>("Button_Save")->isDown());

    // The next click goes through: the window is usable.
    f.dialogs.saveAnswers.enqueue(std::nullopt);
    // Here the leave succeeds, since acceleration was already left once. A nullopt answer cancels
    // the save dialog; the request count only shows that this click reached Save.
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.saveRequests.size(), 1);

    QTest::mouseClick(acceleration, Qt::LeftButton);
    auto* bar = f.Find<QSlider>("TrackBar_viscosity");
    // The click near the bar's right end leaves the empty acceleration again. The second message
    // is that failure, and it swallows the click, so the bar stays at 15 and is not held down, and
    // the viscosity text is untouched.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    QCOMPARE(f.dialogs.messages.size(), 2);
    QCOMPARE(bar->value(), 15);
    QVERIFY(!bar->isSliderDown());
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,75"));
  }
};

QV_WINDOW_TEST_MAIN(LeaveFieldTest)
#include "leave_test.moc"
