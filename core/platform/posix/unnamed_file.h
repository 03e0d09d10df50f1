// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qv {

// The folder for temporary files: $TMPDIR, else /tmp.
std::string TemporaryFolder();

// A file of no name in `folder`, readable and writable by this process alone, gone
// when its descriptor closes; -1 with errno set when the folder takes none. Where the
// file system has no unnamed files, a file named `stem` and six random characters is
// created and unlinked at once.
int CreateUnnamedFile(const std::string& folder, const char* stem);

}  // namespace qv
