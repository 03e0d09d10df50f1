// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Makes the file at `path` hold exactly `bytes`, creating it or replacing it
// without question. A regular file is written beside the target and renamed over
// it, so on any failure an existing file keeps its content and no stray file is
// left behind. A file the user may write in a folder that takes no new file is
// written in place instead, as an editor without the rename would. Throws CarError
// with the file error message of the failing step.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// Receives the file's bytes piece by piece, in order.
using ByteSink = std::function<void(std::string_view)>;
// The same, with the bytes produced while the file is written: `produce` hands them to
// its sink, which passes them on in buffer-sized writes. A file of many megabytes is
// then never held in memory as a whole. An exception from `produce` fails the save
// like a write error, leaving an existing file as it was.
void ReplaceFileContents(const std::string& path,
                         const std::function<void(const ByteSink&)>& produce);

}  // namespace qv
