// The whole tool as a user drives it: drafts pasted through the clipboard, a file name typed,
// the button clicked, the file and the right box compared, the window closed with Esc.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/win/main_window_layout.h"
#include "tests/support/pasting.h"
#include "tests/support/read_file.h"
#include "tests/support/running_program.h"

namespace {

std::string Fixture(const char* name) {
  return ReadFileBytes(std::wstring(L"" QUILL_FIXTURES L"/") +
                       std::wstring(name, name + std::char_traits<char>::length(name)));
}

POINT CentreOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(ExtractionEndToEnd, TwoDraftsClickedInTurnFillTheFileAndTheRightBox) {
  RunningProgram program(Build::kProduct);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const HWND left = GetDlgItem(window, 编辑框1);
  const HWND right = GetDlgItem(window, 编辑框3);

  // A Chinese file name goes through the system code page to the file system.
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring output =
      std::wstring(folder) + L"字幕-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(output.c_str());
  SetDlgItemTextW(window, 编辑框2, output.c_str());

  const std::wstring box = Decode(936, Fixture("two-drafts.box.txt"));
  int clicks = 0;
  for (const char* draft : {"draft-200-texts-pretty.json", "draft-12-texts-one-line.json"}) {
    const std::wstring json = Decode(CP_UTF8, Fixture(draft));
    ASSERT_TRUE(PasteInto(left, json));
    ASSERT_EQ(program.TextOf(left), json) << draft;
    const std::wstring before = program.TextOf(right);
    program.Click(CentreOf(GetDlgItem(window, 按钮1)));
    ++clicks;
    EXPECT_TRUE(
        WaitUntil([&] { return program.TextOf(right) != before; }, std::chrono::seconds(60)))
        << "click " << clicks << " changed nothing";
  }
  EXPECT_EQ(program.TextOf(right), box);
  EXPECT_EQ(ReadFileBytes(output), Fixture("two-drafts.file.txt"));

  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
  DeleteFileW(output.c_str());
}

}  // namespace
