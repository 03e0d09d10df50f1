#include "qvcar_test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace qvtest {

namespace fs = std::filesystem;

QvcarRun RunQvcar(const std::vector<std::string>& args, const fs::path& folder,
                  const std::vector<std::string>& environment, const Streams& streams) {
  const fs::path outFile =
      streams.output.empty() ? folder / ".qvcar-out" : fs::path(streams.output);
  const fs::path errFile = folder / ".qvcar-err";
  std::vector<std::string> argv;
#ifdef QV_QVCAR_LAUNCHER
  // The emulator and its arguments, separated by spaces (none of them holds one).
  std::istringstream launcher(QV_QVCAR_LAUNCHER);
  for (std::string word; launcher >> word;) argv.push_back(word);
#endif
  argv.push_back(QV_QVCAR_PATH);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argp;
  for (std::string& arg : argv) argp.push_back(arg.data());
  argp.push_back(nullptr);
  // Each name once: getenv finds the first entry of a name, but an emulator that copies
  // the environment may keep the last.
  std::vector<std::string> env = environment;
  for (const std::string fallback : {"LC_ALL=C.UTF-8", "TZ=UTC"}) {
    const std::string name = fallback.substr(0, fallback.find('=') + 1);
    if (std::none_of(environment.begin(), environment.end(),
                     [&](const std::string& entry) { return entry.starts_with(name); })) {
      env.push_back(fallback);
    }
  }
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!entry.starts_with("LC_") && !entry.starts_with("LANG") && !entry.starts_with("TZ=")) {
      env.push_back(entry);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int input[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return {};
  // A qvcar that stops before reading its input must not end the tests with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  const pid_t child = ::fork();
  if (child == 0) {
    const int outFlags = O_WRONLY | O_CREAT | (streams.output.empty() ? O_TRUNC : 0);
    const int out = ::open(outFile.c_str(), outFlags, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(input[0], STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execve(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  ::close(input[0]);
  // qvcar reads all of its standard input before it writes a byte.
  for (std::string_view left = streams.input; !left.empty();) {
    const ssize_t done = ::write(input[1], left.data(), left.size());
    if (done <= 0) break;
    left.remove_prefix(static_cast<size_t>(done));
  }
  ::close(input[1]);
  QvcarRun run;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  if (!streams.output.empty()) {
    run.err = ReadBytes(errFile);
    fs::remove(errFile);
    return run;
  }
  run.out = ReadBytes(outFile);
  run.err = ReadBytes(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return run;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

namespace {

// The offsets of line `line`'s first byte and of the byte after its CR LF.
std::pair<size_t, size_t> LineSpan(const std::string& bytes, int line) {
  size_t begin = 0;
  for (int i = 1; i < line && begin != std::string::npos; ++i) {
    begin = bytes.find("\r\n", begin);
    if (begin != std::string::npos) begin += 2;
  }
  if (begin == std::string::npos) return {bytes.size(), bytes.size()};
  const size_t end = bytes.find("\r\n", begin);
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
  std::string pattern = (fs::temp_directory_path() / "qvcar_test_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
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
