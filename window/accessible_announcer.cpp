// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStringList>
#include <QWidget>

namespace qv {
namespace {

// The window's notification object: what it says last is its name.
class Announcer : public QObject {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("Announcer"));
  }

  const QString& said() const { return said_; }

  void Add(const QString& text) {
    if (text.isEmpty() || pending_.contains(text)) return;
    if (pending_.isEmpty()) {
      QMetaObject::invokeMethod(this, &Announcer::Say, Qt::QueuedConnection);
    }
    pending_ << text;
  }

 private:
  void Say() {
    said_ = pending_.join(u'\n');
    pending_.clear();
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

  QStringList pending_;
  QString said_;
};

class AccessibleAnnouncer : public QAccessibleObject {
 public:
  explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  // Not among the window's children: flat review and the tree of controls
  // never meet it.
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Name ? static_cast<Announcer*>(object())->said() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
};

}  // namespace

void Announce(QWidget& from, const QString& text) {
  QWidget* window = from.window();
  if (!window->isVisible()) return;
  auto* announcer =
      window->findChild<Announcer*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly);
  if (!announcer) {
    announcer = new Announcer(window);
    // The cache owns the interface and drops it with the object.
    QAccessible::registerAccessibleInterface(new AccessibleAnnouncer(announcer));
  }
  announcer->Add(text);
}

}  // namespace qv

#include "accessible_announcer.moc"
