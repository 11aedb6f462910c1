/*
 * Creates, writes and closes an output file through the Windows API, passing the handle around as
 * a FileHandle integer in which zero stands for failure.
 */
#include <windows.h>

#include <algorithm>

#include "platform/output_file.h"

FileHandle CreateOutputFile(const Text& name) {
  // The handle is marked inheritable, so processes started later with handle inheritance can use
  // it.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  return reinterpret_cast<FileHandle>(file);
}

bool WriteFileBytes(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    // Pieces of at most 1 GiB keep the count within a DWORD, and a write that moves zero bytes
    // counts as failure so the loop cannot spin forever.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(file), bytes.data(), chunk, &written, nullptr) ||
        written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

void CloseOutputFile(FileHandle file) { CloseHandle(reinterpret_cast<HANDLE>(file)); }
