/*
 * Starts the program on its window thread: it joins a single-threaded COM apartment for the file
 * dialogs, registers the common control classes the window uses, gathers the project places from
 * two environment folders and the command line, then creates the drafts window and runs its
 * message loop until the window posts its quit message. The apartment object lives for all of
 * wWinMain, so COM is left only after the loop ends. When the window cannot be made, a message box
 * with a text from the string table says so and the exit code is 1.
 */
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "drafts_window/win/main_window.h"
#include "drafts_window/win/resource_ids.h"
#include "drafts_window/win/texts.h"

namespace {

// The folder an environment variable names; empty when it is not set.
std::filesystem::path EnvironmentFolder(const wchar_t* name) {
  // Asked with no buffer, the call returns the length needed including the terminating null; for
  // an unset variable it returns 0 and the string stays empty.
  std::wstring value(GetEnvironmentVariableW(name, nullptr, 0), L'\0');
  // Asked with the buffer, it returns the characters copied without the null, so the resize drops
  // the trailing null. Example: a value of 7 characters needs 8, then returns 7.
  value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
  return value;
}

// CommandLineToArgvW returns one block that must be released with LocalFree.
struct ArgumentsFree {
  void operator()(wchar_t** arguments) const noexcept { LocalFree(arguments); }
};

// The program's arguments, each a project folder or draft file shown on its own.
std::vector<std::filesystem::path> GivenPaths() {
  int count = 0;
  const std::unique_ptr<wchar_t*, ArgumentsFree> arguments(
      CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::filesystem::path> paths;
  // Index 0 is the program itself, so the paths start at 1; when parsing fails the array is null
  // and no paths are given.
  for (int index = 1; arguments && index < count; ++index) {
    paths.emplace_back(arguments.get()[index]);
  }
  return paths;
}

// The window thread's COM apartment, for the system's file dialogs.
class ComApartment {
 public:
  // started_ is true whenever CoInitializeEx succeeded, including when the thread was already in
  // an apartment, so each success is balanced by exactly one CoUninitialize.
  ComApartment()
      : started_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  // A copy would call CoUninitialize a second time.
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (started_) CoUninitialize();
  }

 private:
  bool started_;
};

int RunMessageLoop(HWND window) {
  const HACCEL keys = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDA_MAIN));
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; either ends the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The shortcut keys first, then the dialog keys (Tab, the mnemonics, the arrow keys).
    if (TranslateAcceleratorW(window, keys, &message)) continue;
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the code that was given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // Made first and destroyed last, so the apartment outlives the window and its dialogs.
  const ComApartment apartment;
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                           ICC_PROGRESS_CLASS | ICC_LINK_CLASS |
                                                           ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ProjectPlaces places;
  places.localAppData = EnvironmentFolder(L"LOCALAPPDATA");
  places.appData = EnvironmentFolder(L"APPDATA");
  places.given = GivenPaths();
  // The places are moved in; CreateDraftsWindow hands their address to the window's creation.
  const HWND window = CreateDraftsWindow(instance, showCommand, std::move(places));
  if (!window) {
    MessageBoxW(nullptr, LoadText(IDS_CANNOT_START).c_str(), L"Quillmere", MB_ICONERROR | MB_OK);
    return 1;
  }
  return RunMessageLoop(window);
}
