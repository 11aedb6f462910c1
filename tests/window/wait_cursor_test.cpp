// A click on the button blocks the window until its command ends: the cursor says so meanwhile.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "app/win/main_window_layout.h"
#include "tests/support/read_file.h"
#include "tests/support/running_program.h"

namespace {

std::string TemporaryPath(const std::string& name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return folder + name + "-" + std::to_string(GetCurrentProcessId());
}

TEST(ExtractionButton, RunsItsCommandUnderTheWaitCursorAndThenRestoresTheCursorBefore) {
  const std::string cursorMark = TemporaryPath("quillmere-cursors");
  const std::string output = TemporaryPath("quillmere-output") + ".txt";
  DeleteFileA(cursorMark.c_str());
  const ScopedVariable recording("QUILL_TEST_CURSOR_MARK", cursorMark);
  RunningProgram program(Build::kHooked);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  SetDlgItemTextA(window, 编辑框2, output.c_str());

  RECT button{};
  GetWindowRect(GetDlgItem(window, 按钮1), &button);
  program.Click({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
  // The hooked program names the cursor before the command, as the command ends, and after it.
  std::string cursors;
  EXPECT_TRUE(WaitUntil([&] {
    cursors = ReadFileBytes(cursorMark);
    return std::count(cursors.begin(), cursors.end(), '\n') >= 3;
  })) << cursors;
  EXPECT_EQ(cursors, "arrow\nwait\narrow\n");

  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
  DeleteFileA(cursorMark.c_str());
  DeleteFileA(output.c_str());
}

}  // namespace
