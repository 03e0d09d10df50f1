// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>

#include "accessible_track_bar.h"
#include "car_editor_window.h"
#include "track_bar.h"

namespace qv {
namespace {

// Qt calls each installed factory with an object's class name and uses the first interface it
// gets; returning null leaves the object to the other factories and to Qt's own interfaces.
QAccessibleInterface* EditorControls(const QString& className, QObject* object) {
  if (className == QLatin1String(TrackBar::staticMetaObject.className())) {
    return new AccessibleTrackBar(static_cast<TrackBar*>(object));
  }
  if (className == QLatin1String(CarEditorWindow::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  // A function-local static is initialised only once, so later calls install the factory no more.
  static const bool installed = [] {
    QAccessible::installFactory(EditorControls);
    return true;
  }();
  (void)installed;
}

}  // namespace qv
