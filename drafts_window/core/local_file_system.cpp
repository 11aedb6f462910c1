#include <chrono>
#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>

#include "drafts_window/core/file_system.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

struct FileClose {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileClose>;

FileOwner Open(const fs::path& path, bool write) {
#ifdef _WIN32
  return FileOwner(_wfopen(path.c_str(), write ? L"wb" : L"rb"));
#else
  return FileOwner(std::fopen(path.c_str(), write ? "wb" : "rb"));
#endif
}

unsigned long ProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Puts `from` in the place of `to` in one step, replacing what is there.
std::string Replace(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return std::system_category().message(static_cast<int>(GetLastError()));
#else
  std::error_code error;
  fs::rename(from, to, error);
  if (error) return error.message();
#endif
  return {};
}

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
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
      if (std::error_code ignored; entries->is_directory(ignored))
        folders.push_back(entries->path());
    return folders;
  }

  std::optional<std::string> Read(const fs::path& file) const override {
    const FileOwner stream = Open(file, false);
    if (!stream) return std::nullopt;
    std::string bytes;
    char buffer[1 << 14];
    for (std::size_t size; (size = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0;)
      bytes.append(buffer, size);
    if (std::ferror(stream.get())) return std::nullopt;
    return bytes;
  }

  std::optional<std::int64_t> ModifiedTime(const fs::path& path) const override {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::file_clock::to_sys(time).time_since_epoch())
        .count();
  }

  bool MakeFolders(const fs::path& folder) const override {
    std::error_code error;
    fs::create_directories(folder, error);
    return IsFolder(folder);
  }

  std::string WriteAtomically(const fs::path& file, std::string_view bytes) const override {
    fs::path temporary = file;
    temporary += ".part-" + std::to_string(ProcessId());
    bool written = false;
    if (FileOwner stream = Open(temporary, true)) {
      written = std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) == bytes.size() &&
                std::fflush(stream.get()) == 0;
      written = std::fclose(stream.release()) == 0 && written;
    } else {
      return "cannot be created";
    }
    std::string reason = written ? Replace(temporary, file) : "cannot be written";
    if (!reason.empty()) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
    }
    return reason;
  }

  void PauseBeforeRetry() const override {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  std::string Identity(const fs::path& path) const override {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(path, error);
    if (error) canonical = path.lexically_normal();
#ifdef _WIN32
    std::wstring text = canonical.generic_wstring();
    while (text.size() > 3 && text.back() == L'/') text.pop_back();
    CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    const std::u8string utf8 = fs::path(text).u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    std::string text = canonical.generic_string();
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
