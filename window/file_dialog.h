// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "dialogs.h"

class QWidget;

namespace qv {

enum class FileDialogKind { kOpen, kSave };

// Runs the car file dialog of `kind`, modal and owned by `owner`, and returns the
// chosen full path with the platform's separators, or nothing on a cancel. It asks
// nothing about an existing file, does not require the file or its folder to exist
// and adds no extension. On Windows it is the system's dialog
// (platform/windows/file_dialog_windows.cpp), on every other system Qt's own
// (platform/qt/file_dialog_qt.cpp).
std::optional<QString> RunFileDialog(const FileDialogSettings& settings, FileDialogKind kind,
                                     QWidget* owner);

}  // namespace qv
