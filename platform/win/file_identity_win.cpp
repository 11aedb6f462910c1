/*
 * Reads a file's identity, meaning its volume serial number paired with its 64-bit file index,
 * either from a path or from standard input. Both routes end in IdentityOfHandle, and either one
 * yields nullopt when the system cannot answer.
 */
#include <windows.h>

#include "platform/file_identity.h"

namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file, &information)) return std::nullopt;
  // The index arrives as two 32-bit halves: a high half of 0x1 and a low half of 0x2 give
  // 0x100000002.
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& path) {
  // No access asked: the file's information alone, whoever holds it open. Folders open too.
  const HANDLE file =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileIdentity> identity = IdentityOfHandle(file);
  CloseHandle(file);
  return identity;
}

std::optional<FileIdentity> IdentityOfStandardInput() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // A null handle means the process has no standard input at all; pipes, consoles and devices are
  // not disk files, so they get no identity.
  if (input == nullptr || input == INVALID_HANDLE_VALUE || GetFileType(input) != FILE_TYPE_DISK)
    return std::nullopt;
  return IdentityOfHandle(input);
}
