/*
 * Turns stat results into file identities built from the device and inode numbers, following links
 * for paths.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_identity.h"

namespace {

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOf(status);
}

std::optional<FileIdentity> IdentityOfStandardInput() {
  struct stat status {};
  // A pipe, a terminal or any other input that is not a regular file gives none.
  if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return IdentityOf(status);
}
