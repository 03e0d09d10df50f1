#include "caption_group_box.h"

#include <QPainter>
#include <QRegion>
#include <QStyle>

namespace qv {
namespace {

constexpr int kFrameTop = 6;      // the frame line starts this far below the top
constexpr int kCaptionLeft = 7;   // the caption's gap starts this far from the left edge
constexpr int kCaptionGap = 2;    // line left open either side of the caption
constexpr int kCaptionSpace = 3;  // the caption is centred in its advance plus this
constexpr int kRadius = 3;        // of the rounded corners

// The eight eighth-circles of the corners, as the frame has always drawn them: each
// in a circle of diameter 2 * kRadius - 1 placed from a corner of the frame, that
// corner's left/top offset in half pixels (the top-left one starts on the edge), and
// the arc's start and span in degrees.
struct CornerArc {
  bool right, bottom;
  int leftHalves, topHalves;
  int start, span;
};
constexpr CornerArc kCornerArcs[] = {
    {false, false, 0, 1, 135, -45}, {true, false, 1, 1, 45, 45},   // top edge
    {false, false, 1, 1, 135, 45},  {false, true, 1, 1, 180, 45},  // left edge
    {true, false, 1, 1, 45, -45},   {true, true, 1, 1, 315, 45},   // right edge
    {false, true, 1, 1, -90, -45},  {true, true, 1, 1, -90, 45},   // bottom edge
};

void DrawFrame(QPainter& painter, const QRect& frame, const QColor& colour) {
  const int x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
  // The straight edges between the corners, one pixel wide.
  constexpr int kInset = kRadius - 1;
  painter.fillRect(QRectF(x + kInset, y, w - 2 * kInset - 1, 1), colour);
  painter.fillRect(QRectF(x + kInset, y + h - 1, w - 2 * kInset - 1, 1), colour);
  painter.fillRect(QRectF(x, y + kInset, 1, h - 2 * kInset - 1), colour);
  painter.fillRect(QRectF(x + w - 1, y + kInset, 1, h - 2 * kInset - 1), colour);
  QPen pen(colour, 1);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  constexpr qreal kDiameter = 2 * kRadius - 1;
  for (const CornerArc& a : kCornerArcs) {
    const qreal left = (a.right ? x + w - 2 * kRadius : x) + a.leftHalves * 0.5;
    const qreal top = (a.bottom ? y + h - 2 * kRadius : y) + a.topHalves * 0.5;
    painter.drawArc(QRectF(left, top, kDiameter, kDiameter), a.start * 16, a.span * 16);
  }
}

}  // namespace

CaptionGroupBox::CaptionGroupBox(const QString& title, QWidget* parent)
    : QWidget(parent), title_(title) {
  setAccessibleName(title);
}

void CaptionGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const QRect gap(kCaptionLeft, 0,
                  metrics.horizontalAdvance(title()) + kCaptionSpace + 2 * kCaptionGap,
                  metrics.height());

  painter.save();
  painter.setClipRegion(QRegion(rect()) - QRegion(gap));
  painter.setRenderHint(QPainter::Antialiasing);
  DrawFrame(painter, rect().adjusted(0, kFrameTop, 0, 0), palette().color(QPalette::Mid));
  painter.restore();

  style()->drawItemText(&painter, gap.adjusted(kCaptionGap, 0, -kCaptionGap, 0),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                        isEnabled(), title(), QPalette::WindowText);
}

}  // namespace qv
