// SPDX-License-Identifier: GPL-3.0-or-later
#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace qv::bench {
namespace {

class FirstPaintWatch : public QObject {
 public:
  // Parented to the window, so it is deleted along with it.
  explicit FirstPaintWatch(QWidget& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // seen_ keeps further paint events, arriving before the queued call runs, from queuing a
    // second exit.
    if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            std::printf("size %d %d\n", window_.width(), window_.height());
            std::fflush(stdout);
            // _Exit skips destructors and does not flush stdio, hence the fflush before it.
            std::_Exit(0);
          },
          Qt::QueuedConnection);
    }
    // Returning false lets every event, the paint included, reach the window as usual.
    return false;
  }

 private:
  QWidget& window_;
  bool seen_ = false;
};

}  // namespace

void ExitAfterFirstPaint(QWidget& window) {
  window.installEventFilter(new FirstPaintWatch(window));
  QTimer::singleShot(30000, [] { std::_Exit(3); });
}

}  // namespace qv::bench
