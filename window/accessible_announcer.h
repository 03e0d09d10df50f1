// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace qv {

// Has the screen reader say `text`, without showing anything: what a change did
// that the focused control does not tell by itself (a new top speed, a refused
// character, a loaded car).
//
// Qt 6.4 has no announcement event and Orca 43 no announcement support, but Orca
// speaks a notification as it appears. So each window keeps one invisible
// notification object, with no widget behind it; `text` becomes its name and it
// is reported shown. What is said while one event is handled is gathered and
// said once, after the event: Orca reads the name when it takes the report, so
// two reports in quick succession would both read the later name. Coming after
// the event also puts it behind a focus change that the same event made.
//
// Nothing is said while `from`'s window is hidden (as while the window is built
// and loads its first car); while no assistive technology listens, Qt drops it.
void Announce(QWidget& from, const QString& text);

}  // namespace qv
