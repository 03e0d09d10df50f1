#pragma once

namespace qvtest {

// How many files (descriptors on POSIX, handles on Windows) the process has open now.
int OpenFileCount();

}  // namespace qvtest
