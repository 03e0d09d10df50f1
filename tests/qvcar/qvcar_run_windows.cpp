// SPDX-License-Identifier: GPL-3.0-or-later
// Runs qvcar.exe with CreateProcessW; the tests themselves already run on Windows
// (or wine), so no emulator comes in between.

#include <windows.h>

#include <string>

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

// The first call only measures; the second fills a string of that many wide characters. An empty
// string gives size 0 and an empty result.
std::wstring Wide(const std::string& utf8) {
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
  return out;
}

// One argument as the C run time's command line parser reads it back: in quotes, a
// quote escaped, and the backslashes before a quote doubled.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  // Every argument is quoted, even one without spaces, so an empty argument still arrives as an
  // empty argument.
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    if (c == L'"') line += L'\\';
    line += c;
  }
  // Backslashes at the end are doubled because the closing quote follows them: `Cars\` becomes
  // `"Cars\\"`, while `a\b` stays `"a\b"`.
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The build names the program by its path on the build machine: "/..." is on wine's
// drive Z:.
std::wstring ProgramPath() {
  std::wstring path = Wide(QV_QVCAR_PATH);
  // "/build/qvcar" becomes "Z:\build\qvcar".
  if (path.starts_with(L'/')) path.insert(0, L"Z:");
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

// The test's environment with `entries` ("NAME=value") added, as a block.
std::wstring EnvironmentBlock(const std::vector<std::string>& entries) {
  std::wstring block;
  // The added entries come first, so a name also inherited appears twice with the added value
  // first; each entry ends in a NUL and the block in one more.
  for (const std::string& entry : entries) block += Wide(entry) + L'\0';
  const wchar_t* inherited = ::GetEnvironmentStringsW();
  for (const wchar_t* e = inherited; *e != L'\0'; e += std::wcslen(e) + 1) {
    block += std::wstring(e) + L'\0';
  }
  ::FreeEnvironmentStringsW(const_cast<wchar_t*>(inherited));
  return block + L'\0';
}

HANDLE OutputFile(const fs::path& path) {
  // The handle is made inheritable so the child can take it as a standard stream; CREATE_ALWAYS
  // empties an existing file.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

QvcarRun RunQvcar(const std::vector<std::string>& args, const fs::path& folder,
                  const std::vector<std::string>& environment, const Streams& streams) {
  const fs::path outFile =
      streams.output.empty() ? folder / ".qvcar-out" : fs::path(streams.output);
  // Standard input comes from a file, written in full before the child starts.
  const fs::path errFile = folder / ".qvcar-err", inFile = folder / ".qvcar-in";
  WriteBytes(inFile, streams.input);
  const std::wstring program = ProgramPath();
  std::wstring line;
  AppendQuoted(line, program);
  for (const std::string& arg : args) {
    line += L' ';
    AppendQuoted(line, Wide(arg));
  }
  std::wstring env = EnvironmentBlock(environment);

  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE in = ::CreateFileW(inFile.wstring().c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                  nullptr);
  const HANDLE out = OutputFile(outFile), err = OutputFile(errFile);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // Passing TRUE lets the child inherit the three handles in `startup`; the wide block needs
  // CREATE_UNICODE_ENVIRONMENT, and `folder` becomes the child's working folder.
  const BOOL started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, env.data(),
                                        folder.wstring().c_str(), &startup, &process);
  ::CloseHandle(in);
  ::CloseHandle(out);
  ::CloseHandle(err);
  QvcarRun run;
  // When the process did not start, status stays -1 and the captured files stay empty.
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    // The exit code is taken as it is; a negative int appears only for codes above INT_MAX.
    if (::GetExitCodeProcess(process.hProcess, &status)) run.status = static_cast<int>(status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  fs::remove(inFile);
  run.err = ReadBytes(errFile);
  fs::remove(errFile);
  // When output went to a named file, that file is left for the test and out stays empty.
  if (!streams.output.empty()) return run;
  run.out = ReadBytes(outFile);
  fs::remove(outFile);
  return run;
}

}  // namespace qvtest
