// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace qv::bench {

ChildRun RunChild(const std::vector<std::string>& argv, const std::string& folder,
                  const std::vector<std::string>& environment, const std::string& output) {
  // Everything the child needs is prepared before the fork: after it, only calls that
  // are safe in a child of a possibly threaded parent.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  for (const std::string& entry : environment) {
    // The name keeps its '=', so "PATH=" does not match "PATHX="; an entry without '=' gives an
    // empty name, which removes every entry gathered so far.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(envText, [&](const std::string& e) { return e.starts_with(name); });
    envText.push_back(entry);
  }
  std::vector<char*> env;
  // These pointers point into envText, which must stay unchanged until execve.
  for (std::string& e : envText) env.push_back(e.data());
  env.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    // A failure in the child ends it with 126 before exec or with 127 when execve returns; the
    // parent sees both only as exitedZero being false.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) ::_exit(126);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execve(args[0], args.data(), env.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  // wait4 is retried when a signal interrupts it, and it fills `usage` for this child alone.
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(), usage.ru_maxrss};
}

std::string OwnFolder() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) throw std::runtime_error("cannot find the running program");
  std::string self(path, static_cast<size_t>(length));
  // The link is an absolute path, so it holds a '/': "/a/b/prog" gives "/a/b".
  return self.substr(0, self.rfind('/'));
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  // Sorted, {3, 1, 4, 2} is {1, 2, 3, 4}: mid is 2 and the median is (2 + 3) / 2 = 2.5; an odd
  // count takes the middle value itself.
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace qv::bench
