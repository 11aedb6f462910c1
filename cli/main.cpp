#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/console.h"
#include "platform/utf8_path.h"

// The arguments reach the command line in UTF-8; on Windows they are taken in UTF-16, so names
// in any script survive whatever the code page.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromPath(std::filesystem::path(argv[i])));
#else
int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
#endif
  UseBinaryStandardStreams();
  return RunCommandLine(arguments);
}
