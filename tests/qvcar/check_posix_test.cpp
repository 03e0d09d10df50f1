// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar check on POSIX: a file name may hold control bytes there (Windows allows no
// characters below 32 in a name), and they never reach the terminal raw.

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

TEST_F(TerminalEscapes, CheckEscapesControlBytesInAFileName) {
  fs::create_directory(Path("Odd"));
  WriteBytes(Path("Odd/\x1b]0;title\x07.car"), "  antislide \x1b[31mred\x9d\r\n");
  const QvcarRun check = Qvcar({"check", "Odd"});
  EXPECT_EQ(check.out,
            "Odd/\\033]0;title\\007.car: line 1 (antislide): '\\033[31mred\\235' ist kein gültiger "
            "Integerwert.\n");
  EXPECT_EQ(check.status, 1);
}

// A pipe gives its bytes once; check reads a car twice (the load, then its lines), so
// a car through a pipe is copied first, as standard input is. A FIFO in a folder is
// no car file to wait on.
TEST_F(StandardStreams, CheckReadsAPipeOrFifoOnce) {
  ASSERT_EQ(::mkfifo(Path("fifo.car").c_str(), 0600), 0);
  const struct {
    const char* what;
    const char* command;
    int status;
    std::string out;
  } cases[] = {
      {"a named FIFO", "cat Cars/speedy.car > fifo.car & timeout 20 qvcar check fifo.car", 0,
       "fifo.car: ok  top speed 352,941176470588\n"},
      {"/dev/stdin on a pipe", "cat Cars/speedy.car | qvcar check /dev/stdin", 0,
       "/dev/stdin: ok  top speed 352,941176470588\n"},
      {"/dev/stdin on a file", "qvcar check /dev/stdin < Cars/umlaut.car", 0,
       "/dev/stdin: ok  top speed 320\n"},
      {"a mistyped key through a pipe",
       "printf 'Car\\r\\nA\\r\\n  gripp 1\\r\\nEnd\\r\\n' | qvcar check --strict /dev/stdin", 1,
       "/dev/stdin: 1 warning, a failure under --strict\n"},
      // The folder's only *.car is the FIFO, which no one writes: skipped, not waited on.
      {"a folder holding a FIFO", "timeout 20 qvcar check .", 0, ""},
  };
  fs::create_directory(Path("bin"));
  WriteBytes(Path("bin/qvcar"), QvcarScript());
  fs::permissions(Path("bin/qvcar"), fs::perms::owner_all);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path("bin/example.sh"), std::string(c.command) + "\n");
    const std::string command = "cd '" + dir_.string() + "' && PATH='" + Path("bin").string() +
                                "':\"$PATH\" LC_ALL=C.UTF-8 sh bin/example.sh >out.txt 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(ReadBytes(Path("out.txt")), c.out);
  }
}

}  // namespace
}  // namespace qvtest
