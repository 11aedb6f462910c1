#include "app/win/program_folder.h"

#include <windows.h>

#include "platform/multibyte.h"

std::optional<Text> ProgramFolder(std::string_view programPath) {
  std::optional<std::size_t> lastBackslash;
  for (std::size_t pos = 0; pos < programPath.size(); pos = NextCharacter(programPath, pos)) {
    if (programPath[pos] == '\\') lastBackslash = pos;
  }
  if (!lastBackslash) return std::nullopt;
  std::size_t end = *lastBackslash;
  if (end == 2 && programPath[1] == ':') ++end;
  return Text(programPath.substr(0, end));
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
