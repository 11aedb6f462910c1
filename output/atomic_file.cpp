#include "output/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/read_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

FileOwner OpenForWriting(const fs::path& path) {
#ifdef _WIN32
  return FileOwner(_wfopen(path.c_str(), L"wb"));
#else
  return FileOwner(std::fopen(path.c_str(), "wb"));
#endif
}

#ifdef _WIN32
std::string SystemReason(int code) { return std::system_category().message(code); }
#endif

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
    return SystemReason(static_cast<int>(GetLastError()));
#else
  if (std::rename(from.c_str(), to.c_str()) != 0) return std::strerror(errno);
#endif
  return {};
}

}  // namespace

std::string WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  fs::path temporary = path;
  temporary += ".part-" + std::to_string(ProcessId());
  std::string reason;
  {
    FileOwner file = OpenForWriting(temporary);
    if (!file) return std::strerror(errno);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0)
      reason = std::strerror(errno);
    if (std::fclose(file.release()) != 0 && reason.empty()) reason = std::strerror(errno);
  }
  if (reason.empty()) reason = Replace(temporary, path);
  if (!reason.empty()) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
  }
  return reason;
}
