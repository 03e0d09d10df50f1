// SPDX-License-Identifier: GPL-3.0-or-later
// Runs qvcar with fork and execve, under the tests' emulator in a cross build.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "qvcar_test_support.h"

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

}  // namespace qvtest
