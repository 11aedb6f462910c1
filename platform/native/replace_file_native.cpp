#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/replace_file.h"

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The permission bits a new file gets from the process's mask.
mode_t NewFileMode() {
  // The mask can only be read by setting it; the command line has no other thread then.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Flushes a folder, so that a rename in it survives a power cut; a folder that refuses is left.
void FlushFolder(const fs::path& folder) {
  const int descriptor =
      open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// A descriptor closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

std::error_code WriteHeld(int descriptor, const fs::path& temporary, const fs::path& target,
                          std::string_view bytes) {
  struct stat replaced {};
  const mode_t mode =
      stat(target.c_str(), &replaced) == 0 ? replaced.st_mode & 07777 : NewFileMode();
  if (fchmod(descriptor, mode) != 0 || !WriteAll(descriptor, bytes) || fsync(descriptor) != 0 ||
      rename(temporary.c_str(), target.c_str()) != 0)
    return LastError();
  FlushFolder(target.parent_path());
  return {};
}

}  // namespace

std::error_code ReplaceFileWith(const fs::path& temporary, const fs::path& target,
                                std::string_view bytes) {
  const Descriptor file(
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (file.get() < 0) return LastError();
  // The lock says "in use" to RemoveAbandonedTemporary; it holds until the file is closed, after
  // the rename. A cleaner that took the file in the moment before the lock leaves it unlinked.
  struct stat held {};
  if (flock(file.get(), LOCK_EX) != 0 || fstat(file.get(), &held) != 0) {
    const std::error_code error = LastError();
    unlink(temporary.c_str());
    return error;
  }
  if (held.st_nlink == 0) return std::make_error_code(std::errc::file_exists);
  const std::error_code error = WriteHeld(file.get(), temporary, target, bytes);
  if (error) unlink(temporary.c_str());
  return error;
}

void RemoveAbandonedTemporary(const fs::path& temporary) {
  const Descriptor file(open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  struct stat named {};
  if (file.get() < 0 || fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
      opened.st_uid != geteuid() || flock(file.get(), LOCK_EX | LOCK_NB) != 0)
    return;
  // Still the file of that name, not one that took its place meanwhile.
  if (lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino)
    unlink(temporary.c_str());
}
