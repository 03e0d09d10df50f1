// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qv {

// The program's whole run, from the first instruction to the end of its event loop:
// the application, the window and its creation step. `file`, when given, is opened
// once the window is up. `beforeShow` is handed the window just before it is shown;
// the start-up benchmark hooks its first frame there, so it measures exactly this
// start.
int RunEditor(int& argc, char** argv, const std::optional<QString>& file = std::nullopt,
              const std::function<void(QWidget&)>& beforeShow = {});

}  // namespace qv
