#include "banded_scroll_bar.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int kBandRows = 64;

class BandedScrollBarStyle : public QProxyStyle {
 public:
  BandedScrollBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const QRect whole = option->rect;
    const qreal ratio = painter->device()->devicePixelRatio();
    // Only upright bars: a wide one's long lines would be cut into bands as well,
    // and the style's outlines then meet a pixel differently at some corners. At a
    // fractional pixel ratio bands would not meet on whole device pixels.
    if (control != CC_ScrollBar || whole.height() < kBandRows + kBandRows / 2 ||
        whole.height() < whole.width() || ratio != std::floor(ratio)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    // Each band is drawn into an image of its own, since the style sets clips of
    // its own while it draws. The style covers the bar's whole area opaquely
    // first, so the bands put down the very pixels it would.
    for (int top = whole.top(); top <= whole.bottom(); top += kBandRows) {
      const QRect band(whole.left(), top, whole.width(),
                       std::min(kBandRows, whole.bottom() + 1 - top));
      QImage image(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::transparent);
      {
        QPainter bandPainter(&image);
        bandPainter.setRenderHints(painter->renderHints());
        bandPainter.translate(-band.topLeft());
        QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
      }
      painter->drawImage(band.topLeft(), image);
    }
  }
};

}  // namespace

void PaintInBands(QScrollBar& bar) {
  // One style for the application's lifetime, gone with it.
  static QPointer<QStyle> style;
  if (style.isNull()) {
    style = new BandedScrollBarStyle;
    style->setParent(qApp);
  }
  bar.setStyle(style);
}

}  // namespace qv
