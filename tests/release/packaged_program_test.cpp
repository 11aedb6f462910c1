// The archive as a user unpacks it: the files it holds, and its program run from where it lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  std::istringstream stream(list);
  for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
  return parts;
}

TEST(PackagedArchive, UnpacksIntoOneFolderHoldingThePackagesFilesAndNothingElse) {
  const std::filesystem::path folder = HostPath(QUILL_UNPACKED);
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_EQ(FilesBelow(folder), Split(QUILL_PACKAGED_FILES));
}

#ifdef _WIN32
TEST(PackagedArchive, WindowProgramStartsAndEndsFromTheUnpackedFolder) {
  RunningProgram program(WindowsPath(QUILL_UNPACKED "/quillmere.exe"));
  ASSERT_NE(program.WaitForWindow(), nullptr);
  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
}
#endif

}  // namespace
