// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <string>

namespace qv {

// A path as the core's file functions take it.
inline std::string FileSystemPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// The file's name without its folder.
inline QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace qv
