/*
 * Starts the command-line program as a child process with the given arguments and collects what it
 * gave. Standard input comes from a file or the null device, and standard output and standard
 * error go to stdout.bin and stderr.bin in the work folder, which are read back once the child has
 * ended. On Windows a quoted command line and inheritable handles are built; elsewhere the child
 * is forked, its streams are set with dup2, its resource limits and user are set, and the program
 * is executed. Standard error sent to a terminal is read from the terminal instead of a file. The
 * exit code stays -1 when the child cannot be started or waited for, and also, off Windows, when
 * it did not exit normally.
 */
#include "tests/cli/cli_process.h"
#include "tests/support/read_file.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win/win_owners.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Goes through Utf8Path, so the UTF-8 bytes become UTF-16 and not a code page's characters.
std::wstring Wide(const std::string& utf8) { return Utf8Path(utf8).wstring(); }

// One argument as the C runtime splits a command line: quoted, with the backslashes before a
// quote doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
    } else {
      out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      backslashes = 0;
    }
    if (c != L'\\') out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

UniqueHandle Inheritable(const fs::path& path, bool write) {
  // bInheritHandle TRUE lets CreateProcessW hand the handle to the child.
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  const bool console = path == L"CONOUT$";
  return OwnedFile(CreateFileW(path.c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                               write && !console ? CREATE_ALWAYS : OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
}
#endif

}  // namespace

std::string FixtureFolder() { return QUILL_FIXTURES; }

fs::path Utf8Path(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

CliRun RunCli(const CliLaunch& launch) {
  // The names are fixed, so each run in the same work folder replaces the previous run's stream
  // files.
  const fs::path outFile = launch.workFolder / "stdout.bin";
  const fs::path errFile = launch.workFolder / "stderr.bin";
  CliRun run;
#ifdef _WIN32
  std::wstring commandLine = Quoted(Wide(QUILL_CLI));
  for (const std::string& argument : launch.arguments) commandLine += L" " + Quoted(Wide(argument));
  const fs::path input = launch.standardInput.empty() ? fs::path(L"NUL") : launch.standardInput;
  {
    const UniqueHandle in = Inheritable(input, false);
    const UniqueHandle out = Inheritable(launch.toConsole ? fs::path(L"CONOUT$") : outFile, true);
    const UniqueHandle err = Inheritable(errFile, true);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    // Inheriting handles is what passes the three streams to the child. CREATE_NO_WINDOW keeps the
    // child off any console unless toConsole asks for this one.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                        launch.toConsole ? 0 : CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
      return run;
    const UniqueHandle thread(process.hThread);
    const UniqueHandle child(process.hProcess);
    WaitForSingleObject(child.get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.get(), &code);
    run.exitCode = static_cast<int>(code);
  }
#else
  // argv is built before fork, because the child may make only async-signal-safe calls until exec.
  std::vector<std::string> arguments = {QUILL_CLI};
  arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string input =
      launch.standardInput.empty() ? "/dev/null" : launch.standardInput.string();
  int terminal = -1, terminalSide = -1;
  if (launch.errorToTerminal && openpty(&terminal, &terminalSide, nullptr, nullptr, nullptr) != 0)
    return run;
  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls until exec.
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 127 is also the exit code given when execv fails.
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(launch.errorToTerminal ? terminalSide : err, 2);
    if (launch.fileSizeLimit != 0) {
      // A write past the limit fails with EFBIG instead of ending the process.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (launch.addressSpaceLimit != 0) {
      const rlimit limit{launch.addressSpaceLimit, launch.addressSpaceLimit};
      setrlimit(RLIMIT_AS, &limit);
    }
    // The order is groups, then group, then user, because once the user is nobody the process
    // could no longer change its groups. Exit code 126 marks a failed drop.
    if (launch.unprivileged && geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
    }
    // execv does not search PATH, so QUILL_CLI must be a path to the program.
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Closing the parent's copy leaves the child as the only holder of the terminal side, so reading
  // stops once the child has gone.
  if (launch.errorToTerminal) close(terminalSide);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return run;
  // A child ended by a signal gets -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (launch.errorToTerminal) {
    // What the program wrote waits in the terminal; the read fails once it is all taken.
    char buffer[4096];
    for (ssize_t size; (size = read(terminal, buffer, sizeof buffer)) > 0;)
      run.err.append(buffer, size);
    close(terminal);
    // In this case standard output is not read back, so out stays empty.
    return run;
  }
#endif
  if (!launch.toConsole) run.out = ReadFileBytes(outFile);
  run.err = ReadFileBytes(errFile);
  return run;
}
