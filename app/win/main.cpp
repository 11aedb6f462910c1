#include <windows.h>

#include <ole2.h>

#include <cstdlib>
#include <memory>

#include "app/win/fatal_error.h"
#include "app/win/main_window.h"
#include "app/win/main_window_keys.h"
#include "app/win/program_folder.h"
#include "app/win/test_hooks.h"

// The one document that the extraction command loads and queries, and the lines extracted so far
// (never reset while the program runs). Both live from start-up until the exit routine.
std::unique_ptr<JsonDocument> gDocument;
Text gResultText;

namespace {

bool gOleStarted = false;

// Runs after the exit routine, which was registered after it.
void UninitializeOle() {
  if (gOleStarted) OleUninitialize();
}

// Runs once when the program ends normally.
void ExitRoutine() {
  HookMarksExitRoutine();
  gDocument.reset();  // releases the engine instance
  Text().swap(gResultText);
}

// The application's start-up routine: a step of start-up in its own right whose work is none;
// nothing reads its 0.
int StartUp() { return 0; }

void RunMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (HandleMainWindowKey(window, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  gOleStarted = SUCCEEDED(OleInitialize(nullptr));
  std::atexit(UninitializeOle);
  EnterProgramFolder();
  gDocument = std::make_unique<JsonDocument>();  // a dead document if no engine: goes on anyway
  std::atexit(ExitRoutine);
  StartUp();
  HookExhaustsMemory();
  ExtractionState state{*gDocument, gResultText};
  HWND window = CreateMainWindow(instance, showCommand, state);
  if (!window) FatalError(L"无法创建主窗口。");
  RunMessageLoop(window);
  return 0;
}
