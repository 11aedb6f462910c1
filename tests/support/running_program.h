#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/win_owners.h"

// The window's children in creation order: the one at `index`, or null.
HWND ChildAt(HWND window, int index);
// The centre of a control on the screen, where a click hits it.
POINT CentreOf(HWND control);

// The builds of the programs with a window: each product, and the same sources with the test
// hooks.
enum class Build { kProduct, kHooked, kDrafts, kDraftsHooked };
std::string ProgramPath(Build build);
// The path as a Windows program sees it: the Unix root is drive Z: under Wine.
std::string WindowsPath(std::string path);

// Sets an environment variable for the programs started while it lives (nothing when empty).
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value);
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  const char* name_;
};

// One run of the program, started by the test and ended by it at the latest when this goes.
class RunningProgram {
 public:
  // Starts the program, from the temporary folder, with QUILL_TEST_HOOK set to `hook` (nothing when
  // empty) and QUILL_TEST_EXIT_MARK to `exitMark` (a temporary file of its own when empty). Does
  // not wait for the window.
  explicit RunningProgram(Build build, const std::string& hook = "",
                          const std::string& exitMark = "");
  // The same for the program file at the Windows path `program` (a packaged copy, say), with the
  // rest of its command line after its name.
  explicit RunningProgram(const std::string& program, const std::string& hook = "",
                          const std::string& exitMark = "", const std::wstring& arguments = L"");
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  // The main window, found by its class and caption; null if it did not show in time.
  HWND WaitForWindow();
  // The program's visible top-level window of the class; null if it did not show in time.
  HWND WaitForWindowOfClass(const wchar_t* className);
  HWND window() const { return window_; }
  // The first top-level window of the program that matches; null if none came in time.
  HWND WaitForTopLevelWindow(const std::function<bool(HWND)>& matches) const;
  // The main window's children in creation order.
  HWND Control(int index) const { return ChildAt(window_, index); }
  // The control that has the keyboard focus in the program's window thread.
  HWND Focus() const;
  std::wstring TextOf(HWND control) const;

  // Brings the window to the front and presses the keys together (down in order, up in reverse).
  void Press(const std::vector<WORD>& keys);
  // Clicks the left mouse button at the screen point.
  void Click(POINT point);

  // The exit code, or STILL_ACTIVE if the program has not ended in time.
  DWORD WaitForExit();
  bool IsRunning() const;
  // The program's private memory as the system counts it (its page file usage); 0 when unknown.
  std::size_t PrivateBytes() const;
  // How many times the exit routine ran (hooked build only).
  int ExitRoutineRuns() const;

 private:
  void BringToFront();

  UniqueHandle process_;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
  std::string exitMark_;
  HWND window_ = nullptr;
};

// Polls the condition until it holds or a few seconds have passed; answers its last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
