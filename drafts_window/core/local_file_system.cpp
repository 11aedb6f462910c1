/*
 * Implements FileSystem on the local disk with std::filesystem's error_code overloads, so failures
 * become false, empty lists or nullopt instead of exceptions. LocalFileSystem returns one
 * function-local static instance, which has no members.
 */
#include <chrono>
#include <thread>

#include "drafts_window/core/file_system.h"
#include "output/atomic_file.h"
#include "platform/read_files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

class LocalFiles final : public FileSystem {
 public:
  bool IsFile(const fs::path& path) const override {
    std::error_code error;
    return fs::is_regular_file(path, error);
  }

  bool IsFolder(const fs::path& path) const override {
    std::error_code error;
    return fs::is_directory(path, error);
  }

  std::vector<fs::path> SubFolders(const fs::path& folder) const override {
    std::vector<fs::path> folders;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    // Listing stops at the first error and keeps the folders found so far. An entry whose type
    // cannot be read is skipped.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
      if (std::error_code ignored; entries->is_directory(ignored))
        folders.push_back(entries->path());
    return folders;
  }

  std::optional<std::string> Read(const fs::path& file) const override {
    return ReadWholeFile(file);
  }

  std::optional<std::int64_t> ModifiedTime(const fs::path& path) const override {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    // file_clock::to_sys moves the time onto the system clock, whose epoch is 1970 UTC.
    // duration_cast then truncates to whole seconds.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::file_clock::to_sys(time).time_since_epoch())
        .count();
  }

  bool MakeFolders(const fs::path& folder) const override {
    std::error_code error;
    fs::create_directories(folder, error);
    // Success is judged by whether the folder exists afterwards, so a folder that already existed
    // also gives true.
    return IsFolder(folder);
  }

  std::string WriteAtomically(const fs::path& file, std::string_view bytes) const override {
    return WriteFileAtomically(file, bytes);
  }

  void PauseBeforeRetry() const override {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  std::string Identity(const fs::path& path) const override {
    std::error_code error;
    fs::path normal = fs::absolute(path, error).lexically_normal();
    // When absolute fails, the path is normalized as given.
    if (error) normal = path.lexically_normal();
#ifdef _WIN32
    std::wstring text = normal.generic_wstring();
    while (text.size() > 3 && text.back() == L'/') text.pop_back();
    // Lowercases in place with the system's case mapping, since Windows paths ignore case.
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    const std::u8string utf8 = fs::path(text).u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    std::string text = normal.generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
#endif
  }
};

}  // namespace

const FileSystem& LocalFileSystem() {
  static const LocalFiles files;
  return files;
}
