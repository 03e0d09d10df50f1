// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says that no focused control tells: the new top speed after
// a field is left, a trackbar moved or a car loaded, and which car was loaded.
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "heard_events.h"
#include "window_test_support.h"

using qvtest::HeardEvents;
using qvtest::TypeAndTab;
using qvtest::WindowFixture;

namespace {

// What is said is said once the event that caused it has been handled.
QStringList SaidAfterwards(const HeardEvents& heard) {
  QCoreApplication::processEvents();
  return heard.Announcements();
}

}  // namespace

class SpokenChangesTest : public QObject {
  Q_OBJECT

 private slots:
  // Glannet opens with acceleration 220, viscosity 0,75 and engine friction 0.
  void leavingAFieldSaysANewTopSpeed_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("acceleration") << "acceleration"
                                  << "300" << QStringList{"Top Speed: 400"};
    QTest::newRow("viscosity") << "viscosity"
                               << "0,6" << QStringList{"Top Speed: 366,666666666667"};
    QTest::newRow("undefined") << "viscosity"
                               << "0" << QStringList{"Top Speed: undefined"};
    QTest::newRow("unchanged top speed") << "acceleration"
                                         << "220" << QStringList{};
    QTest::newRow("no top speed of its own") << "grip"
                                             << "300" << QStringList{};
  }

  void leavingAFieldSaysANewTopSpeed() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, said);
    WindowFixture f;
    f.Show();
    HeardEvents heard;
    TypeAndTab(f, "Edit_" + field, text);
    QCOMPARE(SaidAfterwards(heard), said);
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  // The number alone would be a stray label: its caption labels it.
  void theTopSpeedIsLabelledByItsCaption() {
    WindowFixture f;
    f.Show();
    auto* topSpeed = f.Find<QLabel>("Label_TopSpeed");
    auto* caption = f.Find<QLabel>("Label9");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(topSpeed);
    QVERIFY(a);
    bool labelled = false;
    for (const auto& [other, relation] : a->relations(QAccessible::Label)) {
      labelled |= other->object() == caption;
    }
    QVERIFY(labelled);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("293,333333333333"));
    QCOMPARE(caption->text(), QStringLiteral("Top Speed:"));
  }

  // Each step of a moved trackbar that changes the top speed says it.
  void movingATrackbarSaysTheNewTopSpeed() {
    WindowFixture f;
    f.Show();
    auto* viscosity = f.Find<QSlider>("TrackBar_viscosity");
    viscosity->setFocus(Qt::MouseFocusReason);
    HeardEvents heard;
    QTest::keyClick(viscosity, Qt::Key_Right);
    QCOMPARE(SaidAfterwards(heard), QStringList{"Top Speed: 275"});
    QTest::keyClick(viscosity, Qt::Key_Left);
    QCOMPARE(SaidAfterwards(heard), QStringList({"Top Speed: 275", "Top Speed: 293,333333333333"}));
    auto* grip = f.Find<QSlider>("TrackBar_grip");
    grip->setFocus(Qt::MouseFocusReason);
    const QString gripText = f.Text("Edit_grip");
    heard.events.clear();
    QTest::keyClick(grip, Qt::Key_Right);
    QCOMPARE(SaidAfterwards(heard), QStringList{});
    QVERIFY(f.Text("Edit_grip") != gripText);
  }

  // The window shows nothing when a base car is loaded; the screen reader says
  // which, and the top speed it brings.
  void loadingABaseCarSaysSo() {
    WindowFixture f;
    f.Show();
    HeardEvents heard;
    f.LoadChoice(1);
    QCOMPARE(SaidAfterwards(heard), QStringList{"Melbor loaded\nTop Speed: 266,666666666667"});
    heard.events.clear();
    f.LoadChoice(1);
    QCOMPARE(SaidAfterwards(heard), QStringList{"Melbor loaded"});
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  // The start loads Glannet before the window is seen; nothing is said then.
  void nothingIsSaidWhileTheWindowIsHidden() {
    WindowFixture f;
    HeardEvents heard;
    f.Open();
    f.Find<QRadioButton>("RadioGroup_Car_Item0")->setChecked(true);
    f.Find<QPushButton>("Button_Load")->click();
    QCOMPARE(SaidAfterwards(heard), QStringList{});
    f.Show();
    f.LoadChoice(3);
    const QStringList said = SaidAfterwards(heard);
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().startsWith("Oxtrel loaded\nTop Speed: "), qPrintable(said.front()));
  }
};

QV_WINDOW_TEST_MAIN(SpokenChangesTest)
#include "spoken_changes_test.moc"
