// The archive as a user unpacks it: the files it holds, and its program run from where it lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "tests/support/running_program.h"
#endif

namespace {

// The path as this build's programs see it.
std::filesystem::path HostPath(const std::string& path) {
#ifdef _WIN32
  return WindowsPath(path);
#else
  return path;
#endif
}

// Every file below the folder, by its path inside it, in order.
std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) {
      files.push_back(entry.path().lexically_relative(folder).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The non-empty parts of a comma-separated list, in order.
std::vector<std::string> SortedParts(const std::string& list) {
  std::vector<std::string> parts;
  std::istringstream stream(list);
  for (std::string part; std::getline(stream, part, ',');) {
    if (!part.empty()) parts.push_back(part);
  }
  std::sort(parts.begin(), parts.end());
  return parts;
}

struct PipeCloser {
  void operator()(FILE* pipe) const noexcept {
#ifdef _WIN32
    _pclose(pipe);
#else
    pclose(pipe);
#endif
  }
};

// What the command writes to its standard output, without the line break at its end.
std::string OutputOf(const std::string& command) {
#ifdef _WIN32
  // The command interpreter takes off the outermost quotes: the command keeps its own.
  const std::unique_ptr<FILE, PipeCloser> pipe(_popen(('"' + command + '"').c_str(), "rb"));
#else
  const std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
#endif
  std::string output;
  if (!pipe) return output;
  char buffer[256];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    output.append(buffer, read);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

TEST(PackagedArchive, UnpacksIntoOneFolderHoldingThePackagesFilesAndNothingElse) {
  const std::filesystem::path folder = HostPath(QUILL_UNPACKED);
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_EQ(FilesBelow(folder), SortedParts(QUILL_PACKAGED_FILES));
}

// The version the package is named by is the one its command line tells.
TEST(PackagedArchive, CommandLineTellsTheVersionOfThePackage) {
  const std::string program = QUILL_PACKAGED_CLI;
  if (program.empty()) GTEST_SKIP() << "this build has no command line";
  EXPECT_EQ(OutputOf('"' + HostPath(program).string() + "\" --version"),
            "quillmere-cli " QUILL_EXPECTED_VERSION);
}

#ifdef _WIN32
TEST(PackagedArchive, WindowProgramStartsAndEndsFromTheUnpackedFolder) {
  RunningProgram program(WindowsPath(QUILL_UNPACKED "/quillmere.exe"));
  ASSERT_NE(program.WaitForWindow(), nullptr);
  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(PackagedArchive, DraftsWindowStartsAndEndsFromTheUnpackedFolder) {
  RunningProgram program(WindowsPath(QUILL_UNPACKED "/quillmere-drafts.exe"));
  ASSERT_NE(program.WaitForWindowOfClass(L"QuillmereDraftsWindow"), nullptr);
  program.Press({VK_MENU, VK_F4});
  EXPECT_EQ(program.WaitForExit(), 0u);
}
#endif

}  // namespace
