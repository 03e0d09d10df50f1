// qvcar writes the same bytes on every system: UTF-8 lines ended by LF, which the C
// run time of Windows would turn into CR LF on the way out (and so change what
// "show --json" or a diff of two runs gives). Standard output and standard error are
// switched to binary before main runs.

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

[[maybe_unused]] const bool kBinaryOutput =
    (_setmode(_fileno(stdout), _O_BINARY), _setmode(_fileno(stderr), _O_BINARY), true);

}  // namespace
