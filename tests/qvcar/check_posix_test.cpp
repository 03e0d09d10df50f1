// qvcar check on POSIX: a file name may hold control bytes there (Windows allows no
// characters below 32 in a name), and they never reach the terminal raw.

#include <filesystem>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

TEST_F(QvcarTest, CheckEscapesControlBytesInAFileName) {
  fs::create_directory(Path("Odd"));
  WriteBytes(Path("Odd/\x1b]0;title\x07.car"), "  antislide \x1b[31mred\x9d\r\n");
  const QvcarRun check = Qvcar({"check", "Odd"});
  EXPECT_EQ(check.out,
            "Odd/\\033]0;title\\007.car: line 1 (antislide): '\\033[31mred\\235' ist kein gültiger "
            "Integerwert.\n");
  EXPECT_EQ(check.status, 1);
}

}  // namespace
}  // namespace qvtest
