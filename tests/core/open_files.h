// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qvtest {

// How many files (descriptors on POSIX, handles on Windows) the process has open now.
int OpenFileCount();

}  // namespace qvtest
