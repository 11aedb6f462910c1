#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/output_file.h"

// Descriptors are kept one higher, so that descriptor 0 is not taken for "no file". Like the
// Windows handle, the descriptor is inherited by child processes (no close-on-exec).
FileHandle CreateOutputFile(const Text& name) {
  const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (descriptor < 0) return 0;
  return static_cast<FileHandle>(descriptor) + 1;
}

bool WriteFileBytes(FileHandle file, std::string_view bytes) {
  const int descriptor = static_cast<int>(file - 1);
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void CloseOutputFile(FileHandle file) { close(static_cast<int>(file - 1)); }
