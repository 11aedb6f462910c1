// The hooked program's test hooks, chosen by its environment.
#include "app/win/test_hooks.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/win/win_owners.h"

namespace {
bool HookIs(const char* name) {
  const char* hook = std::getenv("QUILL_TEST_HOOK");
  return hook && std::strcmp(hook, name) == 0;
}

// Appends the bytes to the file named by the environment variable, if it names one.
void AppendToFileNamedBy(const char* variable, std::string_view bytes) {
  const char* path = std::getenv(variable);
  if (!path) return;
  const UniqueHandle file =
      OwnedFile(CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  DWORD written = 0;
  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string_view CursorName(HCURSOR cursor) {
  if (cursor == LoadCursorW(nullptr, IDC_WAIT)) return "wait\n";
  if (cursor == LoadCursorW(nullptr, IDC_ARROW)) return "arrow\n";
  if (cursor == LoadCursorW(nullptr, IDC_IBEAM)) return "ibeam\n";
  return "other\n";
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

void HookMarksExitRoutine() { AppendToFileNamedBy("QUILL_TEST_EXIT_MARK", "x"); }

void HookRecordsCursor() { AppendToFileNamedBy("QUILL_TEST_CURSOR_MARK", CursorName(GetCursor())); }
