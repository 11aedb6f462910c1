#include "app/win/fatal_error.h"

#include <windows.h>

void FatalError(const wchar_t* message) noexcept {
  MessageBoxW(nullptr, message, L"Quillmere 致命错误", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  // TerminateProcess, not ExitProcess: the runtime's exit list must not run on this path.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
  for (;;) Sleep(INFINITE);
}
