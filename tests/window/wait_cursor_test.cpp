// A click on the button blocks the window until its command ends: the cursor says so meanwhile.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "app/win/main_window_layout.h"
#include "tests/window/running_program.h"

namespace {

std::string TemporaryPath(const std::string& name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return folder + name + "-" + std::to_string(GetCurrentProcessId());
}

std::string ContentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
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
  // The hooked program names the cursor before the command, as it starts, as it ends, and after.
  std::string cursors;
  EXPECT_TRUE(WaitUntil([&] {
    cursors = ContentOf(cursorMark);
    return std::count(cursors.begin(), cursors.end(), '\n') >= 4;
  })) << cursors;
  EXPECT_EQ(cursors, "arrow\nwait\nwait\narrow\n");

  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
  DeleteFileA(cursorMark.c_str());
  DeleteFileA(output.c_str());
}

}  // namespace
