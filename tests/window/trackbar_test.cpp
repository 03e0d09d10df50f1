// Trackbars: keys and drags by the user rewrite the field (and the top speed);
// positions set by the program never do.
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "car_text_field.h"
#include "parameters.h"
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
