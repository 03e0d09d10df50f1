// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace qvtest {

// What assistive technology is told while one of these lives, as a platform's
// accessibility bridge (AT-SPI on Linux) receives it. Qt hands every event to the
// bridges, also where no screen reader has switched its accessibility on, as is
// the case offscreen. One at a time.
class HeardEvents {
 public:
  struct Event {
    QAccessible::Event type;
    QObject* object;                               // only to compare with: it may be gone
    QAccessible::Role role = QAccessible::NoRole;  // of an object shown
    QString name;                                  // of an object shown, as it was shown
    int cursor = -1;                               // where a moved caret went
  };

  HeardEvents();
  ~HeardEvents();
  HeardEvents(const HeardEvents&) = delete;
  HeardEvents& operator=(const HeardEvents&) = delete;

  // The names of the notifications shown, in order: what a screen reader says.
  QStringList Announcements() const;
  // The events of `type` sent for `object`.
  QList<Event> Of(QAccessible::Event type, const QObject* object) const;

  QList<Event> events;

  static void Record(QAccessibleEvent* event);

 private:
  static HeardEvents* instance_;
};

}  // namespace qvtest
