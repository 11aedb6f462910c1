/*
 * Drives a started copy of the program from outside for the end-to-end tests. It starts the
 * program with test variables in its environment, finds its windows by polling, sends it keys and
 * clicks, and reads its state back. RunningProgram owns the process handle. Press, Click and Focus
 * rely on the window and thread id that WaitForWindow or WaitForWindowOfClass record. WaitUntil
 * does the polling for every wait, and the exit mark file is deleted before the start and again on
 * destruction.
 */
#include "tests/support/running_program.h"

// After <windows.h>, which running_program.h brings.
#include <psapi.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Each call gives a new name. The process id keeps parallel test processes apart and the counter
// keeps runs within one process apart: the third run started by process 1234 gets the suffix
// "1234-2".
std::string ExitMarkPath() {
  static std::atomic<int> counter = 0;
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "quillmere-exit-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(counter++);
}

// Sets both the virtual key and the scan code mapped from it, so a receiver that reads either one
// sees the same key. Only a key up event carries a flag.
INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Under Wine without a window manager the frame and caption are drawn only when Wine is told to
// draw them itself; the tests click the close box. Windows ignores this key.
void LetWineDrawTheFrame() {
  // The value goes under each of the four executable names, since Wine looks these settings up per
  // program file name.
  for (const wchar_t* key :
       {L"Software\\Wine\\AppDefaults\\quillmere.exe\\X11 Driver",
        L"Software\\Wine\\AppDefaults\\quillmere_hooked.exe\\X11 Driver",
        L"Software\\Wine\\AppDefaults\\quillmere-drafts.exe\\X11 Driver",
        L"Software\\Wine\\AppDefaults\\quillmere-drafts_hooked.exe\\X11 Driver"}) {
    // The size counts the bytes of one UTF-16 character and its terminating null.
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Decorated", REG_SZ, L"N", 2 * sizeof(wchar_t));
  }
}

}  // namespace

// An empty value removes the variable rather than setting it empty, so the child sees no variable
// at all.
ScopedVariable::ScopedVariable(const char* name, const std::string& value) : name_(name) {
  SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
}

// Removes the variable whatever it held before. Only the name pointer is kept, so the string it
// points to must outlive this object.
ScopedVariable::~ScopedVariable() { SetEnvironmentVariableA(name_, nullptr); }

// For example, "/tmp/q.exe" becomes "Z:\tmp\q.exe". A path without a leading slash only has its
// slashes turned into backslashes.
std::string WindowsPath(std::string path) {
  // Wine maps the Unix root to drive Z:.
  if (path.starts_with('/')) path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string ProgramPath(Build build) {
  // The kDraftsHooked case breaks out to the return after the switch, so every value, even one
  // outside the enum, yields a path.
  switch (build) {
    case Build::kProduct:
      return WindowsPath(QUILL_PROGRAM);
    case Build::kHooked:
      return WindowsPath(QUILL_HOOKED_PROGRAM);
    case Build::kDrafts:
      return WindowsPath(QUILL_DRAFTS_PROGRAM);
    case Build::kDraftsHooked:
      break;
  }
  return WindowsPath(QUILL_DRAFTS_HOOKED_PROGRAM);
}

// Polls every 20 ms, so the default ten seconds allow about 500 checks. After the deadline the
// condition is asked once more, so one that turns true during the last sleep still counts.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return condition();
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

RunningProgram::RunningProgram(Build build, const std::string& hook, const std::string& exitMark)
    : RunningProgram(ProgramPath(build), hook, exitMark) {}

// The two ScopedVariables exist only while CreateProcessW runs, which passes a null environment so
// the child inherits this process's. They are removed once the constructor returns, so later runs
// start clean. If the start fails, process_ stays empty and processId_ stays 0, so IsRunning
// answers false and WaitForExit answers STILL_ACTIVE.
RunningProgram::RunningProgram(const std::string& program, const std::string& hook,
                               const std::string& exitMark, const std::wstring& arguments)
    : exitMark_(exitMark.empty() ? ExitMarkPath() : exitMark) {
  LetWineDrawTheFrame();
  // A mark left by an earlier run with the same path would otherwise add to ExitRoutineRuns, which
  // reads the file's size.
  DeleteFileA(exitMark_.c_str());
  ScopedVariable hookVariable("QUILL_TEST_HOOK", hook);
  ScopedVariable markVariable("QUILL_TEST_EXIT_MARK", exitMark_);
  // The quotes keep a path with spaces together as one argument. The conversion widens each byte
  // on its own, so only an ASCII path comes through unchanged.
  std::wstring commandLine = L'"' + std::wstring(program.begin(), program.end()) + L'"';
  if (!arguments.empty()) commandLine += L' ' + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // Started from another folder than its own: it must move to its own.
  wchar_t elsewhere[MAX_PATH];
  GetTempPathW(MAX_PATH, elsewhere);
  // CreateProcessW may write into its command line, which is why it receives the writable buffer
  // of a local string.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, elsewhere,
                      &startup, &started)) {
    return;
  }
  process_.reset(started.hProcess);
  UniqueHandle thread(started.hThread);
  processId_ = started.dwProcessId;
}

// Ends the process with code 1 and waits up to ten seconds, so the program has stopped before the
// mark file is deleted and before the next test starts.
RunningProgram::~RunningProgram() {
  if (IsRunning()) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 10000);
  }
  DeleteFileA(exitMark_.c_str());
}

namespace {

// Travels by address through the LPARAM of EnumWindows. found stays null until the callback
// accepts a window.
struct WindowSearch {
  DWORD processId;
  const std::function<bool(HWND)>* matches;
  HWND found;
};

// Returning FALSE stops the enumeration at the first window of the process that matches; TRUE
// moves on to the next window.
BOOL CALLBACK FindWindowOfProcess(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != search->processId || !(*search->matches)(window)) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

// Each poll enumerates all top-level windows again. A non-null found ends the wait, and null comes
// back after the default ten seconds.
HWND RunningProgram::WaitForTopLevelWindow(const std::function<bool(HWND)>& matches) const {
  WindowSearch search{processId_, &matches, nullptr};
  WaitUntil([&] {
    EnumWindows(FindWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

// Accepts a visible window whose caption equals the compared text exactly.
HWND RunningProgram::WaitForWindow() {
  window_ = WaitForTopLevelWindow([](HWND window) {
    wchar_t caption[32] = L"";
    GetWindowTextW(window, caption, 32);
    return IsWindowVisible(window) && std::wstring(caption) == L"Quillmere";
  });
  // Focus needs this thread id. When no window came, the previous id stays.
  if (window_) threadId_ = GetWindowThreadProcessId(window_, nullptr);
  return window_;
}

// The class name is read into 64 units, so a longer name is cut and cannot match.
HWND RunningProgram::WaitForWindowOfClass(const wchar_t* className) {
  window_ = WaitForTopLevelWindow([className](HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return IsWindowVisible(window) && std::wstring(name) == className;
  });
  if (window_) threadId_ = GetWindowThreadProcessId(window_, nullptr);
  return window_;
}

HWND ChildAt(HWND window, int index) {
  HWND control = GetWindow(window, GW_CHILD);
  // Index 0, or any negative index, gives the first child. An index past the last child gives
  // null.
  for (int i = 0; i < index && control; ++i) control = GetWindow(control, GW_HWNDNEXT);
  return control;
}

// Screen coordinates: a rectangle from x 100 to 300 and y 50 to 90 gives the point (200, 70).
POINT CentreOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

HWND RunningProgram::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Reads the focus of the recorded window thread in the other process without attaching to its
  // input.
  return GetGUIThreadInfo(threadId_, &info) ? info.hwndFocus : nullptr;
}

std::wstring RunningProgram::TextOf(HWND control) const {
  // Asks for the length first and allocates one more unit for the terminating null. The string is
  // then shrunk to the count WM_GETTEXT reports: a length of 5 gives a 6-unit buffer, resized to
  // 5.
  std::wstring text(static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1,
                    L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

// All events go in one SendInput call, so no other input falls between them. {VK_CONTROL, 'A'}
// gives Ctrl down, A down, A up, Ctrl up.
void RunningProgram::Press(const std::vector<WORD>& keys) {
  BringToFront();
  std::vector<INPUT> inputs;
  for (WORD key : keys) inputs.push_back(KeyInput(key, false));
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    inputs.push_back(KeyInput(*key, true));
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void RunningProgram::BringToFront() {
  if (GetForegroundWindow() == window_) return;  // an open menu must stay open
  SetForegroundWindow(window_);
  // SetForegroundWindow can be refused or take effect late, so this waits for it, then goes on
  // either way.
  WaitUntil([&] { return GetForegroundWindow() == window_; });
}

void RunningProgram::Click(POINT point) {
  BringToFront();
  INPUT inputs[3]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    // Absolute mouse coordinates run from 0 to 65535 across the screen. On a screen 1920 pixels
    // wide, x 959 becomes 959 × 65535 / 1919 ≈ 32750. All three events carry the same point, so
    // the press and the release land where the move went.
    input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, inputs, sizeof(INPUT));
}

DWORD RunningProgram::WaitForExit() {
  DWORD code = STILL_ACTIVE;
  // Waits up to 20 seconds. A timeout, a failed start or a failed wait all leave STILL_ACTIVE.
  if (process_ && WaitForSingleObject(process_.get(), 20000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process_.get(), &code);
  }
  return code;
}

bool RunningProgram::IsRunning() const {
  // A zero timeout only samples the handle: a process that has ended is signalled and gives
  // WAIT_OBJECT_0, not WAIT_TIMEOUT.
  return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::size_t RunningProgram::PrivateBytes() const {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!process_ || !GetProcessMemoryInfo(process_.get(), &counters, sizeof counters)) return 0;
  // PagefileUsage is the process's commit charge, the private memory the system has committed to
  // it.
  return counters.PagefileUsage;
}

// Reads the count as the mark file's size in bytes. A missing file counts as zero, and only the
// low 32 bits of the size are used.
int RunningProgram::ExitRoutineRuns() const {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(exitMark_.c_str(), GetFileExInfoStandard, &data)) return 0;
  return static_cast<int>(data.nFileSizeLow);
}
