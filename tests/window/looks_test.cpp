// SPDX-License-Identifier: GPL-3.0-or-later
// How the controls look: one font for every control, no focus look on a trackbar
// that has no focus, and controls that stay visible under a dark palette.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmapCache>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>

#include "visible_frames_style.h"
#include "window_test_support.h"

using qvtest::WindowFixture;

namespace {

// The pixels of `widget` as drawn, in its own coordinates.
QImage Drawn(QWidget* widget) { return widget->grab().toImage(); }

// How many pixels of `image` in its lower `rows` are closer to `color` than to
// gray: the ticks of a trackbar are drawn below its channel.
int TintedPixels(const QImage& image, int rows) {
  int tinted = 0;
  for (int y = image.height() - rows; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > c.red() + 40) ++tinted;
    }
  }
  return tinted;
}

}  // namespace

class ControlLooksTest : public QObject {
  Q_OBJECT

 private slots:
  void noTrackbarLooksFocusedWithoutTheFocus() {
    // Fusion drew the first trackbar's ticks in the focus colour when nothing of
    // its was cached yet.
    QPixmapCache::clear();
    WindowFixture f;
    f.Show();
    QCoreApplication::processEvents();
    for (QSlider* bar : f.form().findChildren<QSlider*>()) {
      if (!bar->objectName().startsWith("TrackBar_")) continue;
      QVERIFY(!bar->hasFocus());
      QVERIFY2(TintedPixels(Drawn(bar), 8) == 0, qPrintable(bar->objectName()));
    }
  }

  void everyControlUsesTheWindowsFont() {
    WindowFixture f;
    f.Show();
    const QFont font = f.form().font();
    for (QWidget* w : f.form().findChildren<QWidget*>()) {
      if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w) &&
          !qobject_cast<QLineEdit*>(w) && !qobject_cast<QGroupBox*>(w)) {
        continue;
      }
      QVERIFY2(w->font() == font, qPrintable(w->objectName() + ": " + w->font().toString()));
    }
  }

  // Under Fusion with a dark palette, check boxes, radio circles, field borders and
  // ticks are drawn in a colour well apart from the window's.
  void controlsStayVisibleUnderADarkPalette() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    qv::SetUpApplication();
    QPalette dark;
    const QColor window(53, 53, 53);
    for (const auto& [role, color] : {std::pair{QPalette::Window, window},
                                      {QPalette::WindowText, QColor(Qt::white)},
                                      {QPalette::Base, QColor(35, 35, 35)},
                                      {QPalette::Text, QColor(Qt::white)},
                                      {QPalette::Button, window},
                                      {QPalette::ButtonText, QColor(Qt::white)},
                                      {QPalette::Highlight, QColor(42, 130, 218)}}) {
      dark.setColor(role, color);
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    QApplication::setPalette(dark);
    WindowFixture f;
    f.Show();
    QCoreApplication::processEvents();
    if (qEnvironmentVariableIsSet("QV_SHOT")) f.form().grab().save(qEnvironmentVariable("QV_SHOT"));
    // Pixels clearly lighter than the window and the fields: frames and outlines.
    const auto standingOut = [&](QWidget* w, QRect area) {
      const QImage image = Drawn(w);
      int count = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          if (image.pixelColor(x, y).lightness() > window.lightness() + 40) ++count;
        }
      }
      return count;
    };
    const struct {
      const char* name;
      QRect area;  // where the frame or indicator stands, caption left out
      int least;
    } kControls[] = {
        {"CheckBox_antislide_1", QRect(0, 0, 15, 17), 30},
        {"RadioGroup_Car_Item0", QRect(0, 0, 15, 14), 20},
        {"Edit_Author", QRect(0, 0, 2, 21), 15},
        {"TrackBar_grip", QRect(0, 19, 265, 5), 20},
    };
    for (const auto& c : kControls) {
      const int found = standingOut(f.Find<QWidget>(c.name), c.area);
      QVERIFY2(found >= c.least, qPrintable(QStringLiteral("%1: %2").arg(c.name).arg(found)));
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
  }
};

QV_WINDOW_TEST_MAIN(ControlLooksTest)
#include "looks_test.moc"
