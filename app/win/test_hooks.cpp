// The hooked program's test hooks, chosen by its environment.
#include "app/win/test_hooks.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "app/win/win_owners.h"

namespace {
bool HookIs(const char* name) {
  const char* hook = std::getenv("QUILL_TEST_HOOK");
  return hook && std::strcmp(hook, name) == 0;
}
}  // namespace

bool HookRefusesWindow() {
  if (!HookIs("refuse-window")) return false;
  // Windows sends WM_DESTROY to a window whose creation failed, and the main window answers it
  // with the quit message; Wine sends none. The hook posts it, so that the fatal path meets it.
  PostQuitMessage(0);
  return true;
}

void HookExhaustsMemory() {
  if (!HookIs("exhaust-memory")) return;
  volatile std::size_t size = static_cast<std::size_t>(-16);  // hidden from the compiler
  void* volatile memory = ::operator new(size);
  ::operator delete(memory);
}

void HookMarksExitRoutine() {
  const char* path = std::getenv("QUILL_TEST_EXIT_MARK");
  if (!path) return;
  const HANDLE opened = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return;
  const UniqueHandle file(opened);
  DWORD written = 0;
  WriteFile(file.get(), "x", 1, &written, nullptr);
}
