// SPDX-License-Identifier: GPL-3.0-or-later
#include "heard_events.h"

#include <QAccessibleBridgePlugin>
#include <QtPlugin>

namespace qvtest {

HeardEvents* HeardEvents::instance_ = nullptr;

HeardEvents::HeardEvents() { instance_ = this; }

HeardEvents::~HeardEvents() { instance_ = nullptr; }

QStringList HeardEvents::Announcements() const {
  QStringList said;
  for (const Event& e : events) {
    if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification) said << e.name;
  }
  return said;
}

QList<HeardEvents::Event> HeardEvents::Of(QAccessible::Event type, const QObject* object) const {
  QList<Event> found;
  for (const Event& e : events) {
    if (e.type == type && e.object == object) found << e;
  }
  return found;
}

void HeardEvents::Record(QAccessibleEvent* event) {
  if (!instance_) return;
  Event e;
  e.type = event->type();
  e.object = event->object();
  if (event->type() == QAccessible::ObjectShow) {
    if (QAccessibleInterface* a = event->accessibleInterface()) {
      e.role = a->role();
      e.name = a->text(QAccessible::Name);
    }
  }
  if (event->type() == QAccessible::TextCaretMoved) {
    e.cursor = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
  }
  instance_->events.append(e);
}

}  // namespace qvtest

namespace {

class HeardBridge : public QAccessibleBridge {
 public:
  void setRootObject(QAccessibleInterface*) override {}
  void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
    qvtest::HeardEvents::Record(event);
  }
};

}  // namespace

// Built into the test programs; Qt finds it among its accessibility bridges.
class HeardBridgePlugin : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "heard_bridge.json")

 public:
  // Qt owns the bridge and keeps it to the end; offscreen it never deletes it,
  // so it is held here too, where a leak checker sees it is still reachable.
  QAccessibleBridge* create(const QString&) override {
    static QAccessibleBridge* bridge = nullptr;
    bridge = new HeardBridge;
    return bridge;
  }
};

Q_IMPORT_PLUGIN(HeardBridgePlugin)

#include "heard_events.moc"
