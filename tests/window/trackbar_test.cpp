// SPDX-License-Identifier: GPL-3.0-or-later
// Trackbars: keys and drags by the user rewrite the field (and the top speed);
// positions set by the program never do.
#include <QtTest/qtestspontaneevent.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "base_cars.h"
#include "car_format.h"
#include "car_text_field.h"
#include "editor_state.h"
#include "window_test_support.h"

using qvtest::WindowFixture;

namespace {

constexpr const char* kGlannetTopSpeed = "293,333333333333";

QSlider* Bar(const WindowFixture& f, const QString& parameter) {
  return f.Find<QSlider>(QStringLiteral("TrackBar_") + parameter);
}

QPoint HandleCentre(QSlider* bar) {
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.tickPosition = bar->tickPosition();
  opt.tickInterval = bar->tickInterval();
  opt.subControls = QStyle::SC_All;
  return bar->style()
      ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, bar)
      .center();
}

// Turns the mouse wheel by `notches` (positive away from the user) with the
// pointer at `at` in `window`, as the window system hands it over: to the window,
// which gives it to the widget under the pointer and on to that widget's parents
// for as long as they ignore it.
void Wheel(QWidget& window, QPoint at, int notches) {
  QWheelEvent event(QPointF(at), QPointF(window.mapToGlobal(at)), QPoint(),
                    QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(window.windowHandle(), &event);
}

// Glannet's field text and top speed once trackbar p has been moved to
// `position`, as the core computes them.
std::pair<QString, QString> AfterMove(qv::Parameter p, int position) {
  qv::EditorState state;
  qv::ApplyBaseCar(state.car, 2);
  qv::LeavePass(state);
  qv::MoveTrackbar(state, p, position);
  return {QString::fromStdString(state.car.*qv::FieldOf(p).member),
          QString::fromStdString(state.topSpeed)};
}

// The three states of the view the wheel is tried in.
void WheelViews() {
  QTest::addColumn<int>("parameter");
  QTest::addColumn<QString>("view");
  for (qv::Parameter p : qv::kAllParameters) {
    for (const char* view : {"can scroll", "at its end", "holds the whole content"}) {
      QTest::addRow("%s, view %s", qv::FieldOf(p).name, view) << static_cast<int>(p) << view;
    }
  }
}

// Puts the view where the wheel turned by `notches` finds it: in the middle of
// its range, or at the end the wheel would scroll it beyond.
void PlaceView(QScrollBar& bar, const QString& view, int notches) {
  if (view == "can scroll") bar.setValue(bar.maximum() / 2);
  if (view == "at its end") bar.setValue(notches < 0 ? bar.maximum() : 0);
}

// Makes the window large enough to show the content whole when `view` says so.
void SizeWindow(WindowFixture& f, const QString& view) {
  if (view != "holds the whole content") return;
  f.form().resize(760, 570);
  QTRY_VERIFY(!f.Find<QScrollArea>("ScrollBox")->verticalScrollBar()->isVisible());
}

}  // namespace

class TrackbarTest : public QObject {
  Q_OBJECT

 private slots:
  void keys_data() {
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("topSpeed");
    // Glannet's positions: acceleration 22, viscosity 15, grip 2, weight 14, steering 25.
    QTest::newRow("Right") << "acceleration" << int(Qt::Key_Right) << 23 << "230"
                           << "306,666666666667";
    QTest::newRow("PageDown") << "acceleration" << int(Qt::Key_PageDown) << 24 << "240"
                              << "320";
    QTest::newRow("Home") << "acceleration" << int(Qt::Key_Home) << 0 << "0"
                          << "0";
    QTest::newRow("End") << "acceleration" << int(Qt::Key_End) << 40 << "400"
                         << "533,333333333333";
    QTest::newRow("Left") << "viscosity" << int(Qt::Key_Left) << 14 << "0,7"
                          << "314,285714285714";
    QTest::newRow("Up") << "viscosity" << int(Qt::Key_Up) << 14 << "0,7"
                        << "314,285714285714";
    QTest::newRow("Down") << "viscosity" << int(Qt::Key_Down) << 16 << "0,8"
                          << "275";
    QTest::newRow("PageUp") << "viscosity" << int(Qt::Key_PageUp) << 13 << "0,65"
                            << "338,461538461538";
    QTest::newRow("grip leaves top speed")
        << "grip" << int(Qt::Key_Right) << 3 << "30" << kGlannetTopSpeed;
    QTest::newRow("weight") << "weight" << int(Qt::Key_PageDown) << 16 << "800" << kGlannetTopSpeed;
    QTest::newRow("steering") << "steering" << int(Qt::Key_End) << 40 << "4" << kGlannetTopSpeed;
  }

  void keys() {
    QFETCH(QString, parameter);
    QFETCH(int, key);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QString, topSpeed);
    WindowFixture f;
    f.Show();
    QSlider* bar = Bar(f, parameter);
    bar->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(bar->value(), position);
    QCOMPARE(f.Text("Edit_" + parameter), text);
    QCOMPARE(f.TopSpeed(), topSpeed);
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  // A key that leaves the thumb where it is still rewrites the field.
  void keyAtTheEndOfTheScaleRewritesTheField() {
    WindowFixture f;
    f.Show();
    f.Find<qv::CarTextField>("Edit_enginefriction")->setText("0,00");
    QSlider* bar = Bar(f, "enginefriction");
    bar->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(bar, Qt::Key_Home);
    QCOMPARE(f.Text("Edit_enginefriction"), QStringLiteral("0"));
  }

  // Every intermediate position of a drag reaches the field and the top speed;
  // the release reports the end position once more.
  void dragRewritesFieldAtEveryStep() {
    WindowFixture f;
    f.Show();
    QSlider* bar = Bar(f, "acceleration");
    auto* field = f.Find<qv::CarTextField>("Edit_acceleration");
    const QPoint start = HandleCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    QVERIFY(bar->isSliderDown());
    QSet<int> seen;
    for (int dx = 12; dx <= 60; dx += 12) {
      QTest::mouseMove(bar, start + QPoint(dx, 0));
      const int position = bar->sliderPosition();
      seen.insert(position);
      QCOMPARE(field->text(), QString::number(position * 10));
      qv::CarDefinition car;  // the core's own top speed for these values
      car.acceleration = std::to_string(position * 10);
      car.viscosity = "0,75";
      car.enginefriction = "0";
      QCOMPARE(f.TopSpeed(), QString::fromStdString(qv::TopSpeedText(car)));
    }
    QVERIFY2(seen.size() >= 3, "the drag should pass several positions");
    QVERIFY(f.TopSpeed() != QLatin1String(kGlannetTopSpeed));
    field->setText("junk");
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(60, 0));
    QCOMPARE(field->text(), QString::number(bar->value() * 10));
  }

  // A click on the channel pages towards it, after the field that had the focus
  // has been left: the page step starts from the position the leave set.
  void clickOnChannelLeavesTheFieldFirst() {
    WindowFixture f;
    f.Show();
    auto* field = f.Find<qv::CarTextField>("Edit_viscosity");
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, "0.5");
    QSlider* bar = Bar(f, "viscosity");
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
    QCOMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(bar->value(), 12);
    QCOMPARE(field->text(), QStringLiteral("0,6"));
    QCOMPARE(f.TopSpeed(), QStringLiteral("366,666666666667"));
  }

  // The move is kept, the failure shown once; holding the button down pages no
  // further behind the error box.
  void failingMoveEndsThePress() {
    WindowFixture f;
    f.Show();
    f.Find<qv::CarTextField>("Edit_acceleration")->setText("abc");
    QSlider* bar = Bar(f, "viscosity");
    const QPoint channel(bar->width() - 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, channel);
    QTest::qWait(800);  // longer than the auto-repeat delay
    QTest::mouseRelease(bar, Qt::LeftButton, {}, channel);
    QCOMPARE(f.dialogs.Texts(), QStringList{"'abc' ist kein gültiger Gleitkommawert."});
    QCOMPARE(bar->value(), 17);
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,85"));
    QCOMPARE(f.TopSpeed(), QLatin1String(kGlannetTopSpeed));
  }

  // The wheel over a trackbar the user has not clicked scrolls the view, or does
  // nothing where the view cannot scroll; it never moves the trackbar.
  void wheelOverAnUnfocusedTrackbarLeavesIt_data() { WheelViews(); }

  void wheelOverAnUnfocusedTrackbarLeavesIt() {
    QFETCH(int, parameter);
    QFETCH(QString, view);
    const QString name =
        QString::fromLatin1(qv::FieldOf(static_cast<qv::Parameter>(parameter)).name);
    WindowFixture f;
    f.Show();
    SizeWindow(f, view);
    QScrollBar* scroll = f.Find<QScrollArea>("ScrollBox")->verticalScrollBar();
    QSlider* bar = Bar(f, name);
    const int position = bar->value();
    const QString text = f.Text("Edit_" + name);
    for (int notches : {-1, 1, -3, 3}) {
      PlaceView(*scroll, view, notches);
      const int scrolled = scroll->value();
      const QPoint at = bar->mapTo(&f.form(), QPoint(bar->width() / 3, bar->height() / 2));
      QCOMPARE(f.form().childAt(at), bar);
      Wheel(f.form(), at, notches);
      QCOMPARE(bar->value(), position);
      QCOMPARE(f.Text("Edit_" + name), text);
      QCOMPARE(f.TopSpeed(), QLatin1String(kGlannetTopSpeed));
      if (view == "can scroll") {
        QVERIFY2(notches < 0 ? scroll->value() > scrolled : scroll->value() < scrolled,
                 "the view scrolls");
      } else {
        QCOMPARE(scroll->value(), scrolled);
      }
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit_Name"));
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  // Once clicked, a trackbar holds the focus and takes the wheel, also at the
  // ends of its scale, and every turn runs its handler as a step of a drag does;
  // the view stays where it is.
  void wheelMovesTheFocusedTrackbarLikeADrag_data() { WheelViews(); }

  void wheelMovesTheFocusedTrackbarLikeADrag() {
    QFETCH(int, parameter);
    QFETCH(QString, view);
    const auto p = static_cast<qv::Parameter>(parameter);
    const QString name =
        QString::fromLatin1(qv::FieldOf(static_cast<qv::Parameter>(parameter)).name);
    WindowFixture f;
    f.Show();
    SizeWindow(f, view);
    QScrollBar* scroll = f.Find<QScrollArea>("ScrollBox")->verticalScrollBar();
    QSlider* bar = Bar(f, name);
    // A click on the thumb gives the focus and leaves the position.
    const int start = bar->value();
    QTest::mouseClick(bar, Qt::LeftButton, {}, HandleCentre(bar));
    QCOMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(bar->value(), start);
    const int notches = start < bar->maximum() ? 1 : -1;  // away from the user moves up
    PlaceView(*scroll, view, notches);
    const int scrolled = scroll->value();
    const QPoint at = bar->mapTo(&f.form(), QPoint(bar->width() / 3, bar->height() / 2));
    Wheel(f.form(), at, notches);
    QVERIFY(bar->value() != start);
    const auto moved = AfterMove(p, bar->value());
    QCOMPARE(f.Text("Edit_" + name), moved.first);
    QCOMPARE(f.TopSpeed(), moved.second.isEmpty() ? QString(kGlannetTopSpeed) : moved.second);
    QCOMPARE(scroll->value(), scrolled);
    // On to the end of the scale and beyond it: the trackbar keeps the wheel, and
    // a turn that leaves the thumb where it is still rewrites the field.
    for (int i = 0; i < bar->maximum(); ++i) Wheel(f.form(), at, -notches);
    QCOMPARE(bar->value(), notches > 0 ? bar->minimum() : bar->maximum());
    f.Find<qv::CarTextField>("Edit_" + name)->setText("junk");
    Wheel(f.form(), at, -notches);
    QCOMPARE(f.Text("Edit_" + name), AfterMove(p, bar->value()).first);
    QCOMPARE(scroll->value(), scrolled);
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  void programmaticMovesDoNotReachTheField() {
    WindowFixture f;
    f.Show();
    Bar(f, "grip")->setValue(30);
    Bar(f, "acceleration")->setValue(5);
    QCOMPARE(f.Text("Edit_grip"), QStringLiteral("20"));
    QCOMPARE(f.Text("Edit_acceleration"), QStringLiteral("220"));
    QCOMPARE(f.TopSpeed(), QLatin1String(kGlannetTopSpeed));
    // Leaving a field moves its trackbar but keeps the typed value.
    auto* grip = f.Find<qv::CarTextField>("Edit_grip");
    grip->setFocus(Qt::TabFocusReason);
    grip->setText("255");
    QTest::keyClick(grip, Qt::Key_Tab);
    QCOMPARE(f.Position("grip"), 25);
    QCOMPARE(grip->text(), QStringLiteral("255"));
  }
};

QV_WINDOW_TEST_MAIN(TrackbarTest)
#include "trackbar_test.moc"
