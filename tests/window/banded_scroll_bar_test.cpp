// Scroll bars drawn in bands look exactly as the style draws them whole.
#include "banded_scroll_bar.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "window_test_support.h"

class BandedScrollBarTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsTheStylesPixels_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value");
    QTest::newRow("tall, at the top") << Qt::Vertical << QSize(14, 481) << 0;
    QTest::newRow("tall, handle across bands") << Qt::Vertical << QSize(14, 481) << 437;
    QTest::newRow("short, in one band") << Qt::Vertical << QSize(14, 55) << 500;
    QTest::newRow("wide, drawn whole") << Qt::Horizontal << QSize(690, 14) << 700;
    QTest::newRow("band edge at the end") << Qt::Vertical << QSize(14, 128) << 1000;
  }

  // The banded bar is set up exactly as the plain one, and only the banded one goes through
  // PaintInBands, so any pixel difference comes from the banded drawing.
  void drawsTheStylesPixels() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(int, value);
    QScrollBar plain(orientation), banded(orientation);
    qv::PaintInBands(banded);
    // Range 0..1000 with page step 300 is the same in every row; only orientation, size and value
    // vary.
    for (QScrollBar* bar : {&plain, &banded}) {
      bar->resize(size);
      bar->setRange(0, 1000);
      bar->setPageStep(300);
      bar->setValue(value);
    }
    // grab() renders each bar off-screen, so the whole images can be compared pixel for pixel
    // without showing a window.
    QCOMPARE(banded.grab().toImage(), plain.grab().toImage());
  }
};

QV_WINDOW_TEST_MAIN(BandedScrollBarTest)
#include "banded_scroll_bar_test.moc"
