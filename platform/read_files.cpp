/*
 * Opens files for binary reading as stdio streams owned by FileOwner, and reads whole files
 * through them. On Windows the file is opened with CreateFileW and then wrapped as a C runtime
 * descriptor and stream, so a refusal carries the system's own error. Elsewhere fopen and errno
 * serve.
 */
#include "platform/read_files.h"

#include <cerrno>

#include "platform/system_error_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace fs = std::filesystem;

FileOwner OpenForReading(const fs::path& path, std::error_code& error) {
  error.clear();
#ifdef _WIN32
  // Opened by the system itself, so that a refusal comes with the system's own reason.
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastSystemError();
    return nullptr;
  }
  // On success the descriptor takes over the handle; on failure the handle still belongs here,
  // hence CloseHandle.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    error = std::make_error_code(std::errc::too_many_files_open);
    CloseHandle(handle);
    return nullptr;
  }
  FileOwner file(_fdopen(descriptor, "rb"));
  if (!file) {
    error = std::make_error_code(std::errc::too_many_files_open);
    // Closing the descriptor also closes the handle it took over.
    _close(descriptor);
  }
  return file;
#else
  FileOwner file(std::fopen(path.c_str(), "rb"));
  if (!file) error = LastSystemError();
  return file;
#endif
}

FileOwner OpenForReading(const fs::path& path) {
  std::error_code ignored;
  return OpenForReading(path, ignored);
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  const FileOwner file = OpenForReading(path);
  // The reason for the failure is dropped; callers learn only that reading failed.
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[1 << 14];
  for (std::size_t size; (size = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
    bytes.append(buffer, size);
  // A read error yields nullopt even after some bytes were read; an empty file gives an empty
  // string.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}
