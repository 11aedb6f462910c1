#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf8_path.h"
#include "tests/support/read_file.h"

// Files of a fixture tree: paths relative to its root, and their bytes, in which "{root}" stands
// for the root's own path.
using TreeFiles = std::vector<std::pair<std::string, std::string>>;

inline TreeFiles operator+(TreeFiles a, const TreeFiles& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A fresh folder of real files for one test, removed afterwards.
class FixtureTree {
 public:
  FixtureTree() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() / "quill-tests" / "drafts" /
            (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~FixtureTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Path(const std::string& relative) const {
    return relative.empty() ? root_ : root_ / PathFromUtf8(relative);
  }

  void Write(const TreeFiles& files) const {
    for (const auto& [relative, bytes] : files) Write(relative, bytes);
  }
  void Write(const std::string& relative, std::string bytes) const {
    const std::u8string generic = root_.generic_u8string();
    const std::string root(generic.begin(), generic.end());
    for (std::size_t at; (at = bytes.find("{root}")) != std::string::npos;)
      bytes.replace(at, 6, root);
    const std::filesystem::path path = Path(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(Path(relative));
  }

  // Every file below a folder with its bytes, to show that nothing there changed.
  std::string Snapshot(const std::string& relative) const {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Path(relative)))
      lines.push_back(Utf8FromPath(entry.path()) + "=" +
                      (entry.is_regular_file() ? ReadFileBytes(entry.path()) : "<folder>"));
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }

 private:
  std::filesystem::path root_;
};
