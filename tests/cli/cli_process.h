#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What one run of the command line gave.
struct CliRun {
  int exitCode = -1;
  std::string out;  // standard output, bytes
  std::string err;  // standard error, bytes
};

struct CliLaunch {
  std::vector<std::string> arguments;    // UTF-8
  std::filesystem::path standardInput;   // empty: nothing to read
  std::filesystem::path workFolder;      // where the outputs of the run are kept
  std::uintmax_t fileSizeLimit = 0;      // bytes a file may grow to (native only); 0: no limit
  std::uintmax_t addressSpaceLimit = 0;  // bytes of address space (native only); 0: no limit
  bool toConsole = false;                // standard output to this process's console (Windows only)
  bool errorToTerminal = false;          // standard error to a terminal (native only)
  bool unprivileged = false;  // natively as user nobody when the tests run as root, whom file
                              // permissions do not stop
};

// Runs quillmere-cli as its own process, its output streams going to files in the work folder.
CliRun RunCli(const CliLaunch& launch);

// The folder of the test drafts, as the program under test reads paths.
std::string FixtureFolder();

std::filesystem::path Utf8Path(const std::string& text);
