#include "app/win/fatal_error.h"

#include <windows.h>

void FatalError(const wchar_t* message) noexcept {
  // A quit message already waiting would end the message box's own loop at once, before anyone
  // read it: Windows sends WM_DESTROY to a main window whose creation failed, and the window
  // answers that with the quit message.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  MessageBoxW(nullptr, message, L"Quillmere 致命错误", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  // TerminateProcess, not ExitProcess: the runtime's exit list must not run on this path.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
  for (;;) Sleep(INFINITE);
}
