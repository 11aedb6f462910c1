#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What finding projects asks of the file system, so that its tables can also stage failures a
// real folder cannot (a file that is being rewritten while it is read). Paths are the system's
// own (UTF-16 on Windows); every method is safe to call from any thread.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool IsFile(const std::filesystem::path& path) const = 0;
  virtual bool IsFolder(const std::filesystem::path& path) const = 0;
  // The folders directly inside a folder, in no particular order; none when it cannot be listed.
  virtual std::vector<std::filesystem::path> SubFolders(
      const std::filesystem::path& folder) const = 0;
  // The bytes of a file; empty when it cannot be read.
  virtual std::optional<std::string> Read(const std::filesystem::path& file) const = 0;
  // When a file was last written, in seconds since 1970 (UTC).
  virtual std::optional<std::int64_t> ModifiedTime(const std::filesystem::path& path) const = 0;
  // Makes the folder and the ones above it; false when it cannot.
  virtual bool MakeFolders(const std::filesystem::path& folder) const = 0;
  // Writes the file completely or not at all; why it failed, or the empty text.
  virtual std::string WriteAtomically(const std::filesystem::path& file,
                                      std::string_view bytes) const = 0;
  // A short wait before a failed read is tried again: the editor may be rewriting the file.
  virtual void PauseBeforeRetry() const = 0;
  // A text equal for two spellings of one path (absolute, "." and ".." resolved, case folded
  // where the system ignores case), so that a folder named twice is shown once. Links are not
  // followed: resolving every component cost three quarters of a scan's time under Wine.
  virtual std::string Identity(const std::filesystem::path& path) const = 0;
};

// The machine's own file system.
const FileSystem& LocalFileSystem();
