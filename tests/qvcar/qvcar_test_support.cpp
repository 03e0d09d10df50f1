// SPDX-License-Identifier: GPL-3.0-or-later
#include "qvcar_test_support.h"

#include <fstream>
#include <sstream>

#include "temp_folder.h"

namespace qvtest {

namespace fs = std::filesystem;

std::string QvcarScript() {
  std::string launcher;
#ifdef QV_QVCAR_LAUNCHER
  // A process under qemu-user cannot execve a foreign program where binfmt_misc does
  // not hand it over.
  launcher = QV_QVCAR_LAUNCHER " ";
#endif
  // exec makes qvcar's exit status the script's, and "$@" passes each argument unchanged.
  return "#!/bin/sh\nexec " + launcher + "'" QV_QVCAR_PATH "' \"$@\"\n";
}

namespace {

// The offsets of line `line`'s first byte and of the byte after its CR LF.
std::pair<size_t, size_t> LineSpan(const std::string& bytes, int line) {
  size_t begin = 0;
  for (int i = 1; i < line && begin != std::string::npos; ++i) {
    begin = bytes.find("\r\n", begin);
    if (begin != std::string::npos) begin += 2;
  }
  // A line beyond the last gives an empty span at the end, so WithoutLine returns the bytes
  // unchanged and Line an empty string.
  if (begin == std::string::npos) return {bytes.size(), bytes.size()};
  const size_t end = bytes.find("\r\n", begin);
  // A last line without CR LF runs to the end of the bytes.
  return {begin, end == std::string::npos ? bytes.size() : end + 2};
}

}  // namespace

std::string WithoutLine(const std::string& bytes, int line) {
  const auto [begin, end] = LineSpan(bytes, line);
  return bytes.substr(0, begin) + bytes.substr(end);
}

std::string Line(const std::string& bytes, int line) {
  const auto [begin, end] = LineSpan(bytes, line);
  std::string text = bytes.substr(begin, end - begin);
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  return text;
}

void QvcarTest::SetUp() {
  // Each test gets a new folder, so files one test writes never reach another; only regular files
  // from the fixtures are copied.
  dir_ = MakeTempFolder("qvcar_test_");
  fs::create_directory(dir_ / "Cars");
  for (const auto& entry : fs::directory_iterator(QV_FIXTURES_DIR "/qvcar")) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), dir_ / "Cars" / entry.path().filename());
  }
}

void QvcarTest::TearDown() { fs::remove_all(dir_); }

std::string QvcarTest::Fixture(const std::string& relative) {
  return ReadBytes(fs::path(QV_FIXTURES_DIR "/qvcar") / relative);
}

// SCOPED_TRACE names the case in each failing expectation: standard output, standard error and
// exit status are all compared.
void QvcarTest::ExpectRuns(std::span<const CommandCase> cases) const {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QvcarRun run = Qvcar(c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

}  // namespace qvtest
