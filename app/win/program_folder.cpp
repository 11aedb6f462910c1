#include "app/win/program_folder.h"

#include <windows.h>
// After <windows.h>.
#include <shlwapi.h>

#include <cstring>

std::optional<Text> ProgramFolder(std::string_view programPath) {
  // The system cuts at the last backslash, stepping by the characters of the system code page,
  // and keeps the backslash of a drive root.
  Text folder(programPath);
  PathRemoveFileSpecA(folder.data());
  folder.resize(std::strlen(folder.c_str()));
  if (folder.empty()) return std::nullopt;
  return folder;
}

void EnterProgramFolder() {
  Text path(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // truncated: ask again with more room
  }
  if (std::optional<Text> folder = ProgramFolder(path)) SetCurrentDirectoryA(folder->c_str());
}
