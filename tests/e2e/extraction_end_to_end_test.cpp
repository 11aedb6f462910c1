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

// A file in the temporary folder, removed now and when the test ends.
class OutputFile {
 public:
  explicit OutputFile(const std::wstring& stem) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    path_ = std::wstring(folder) + stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    DeleteFileW(path_.c_str());
  }
  ~OutputFile() { DeleteFileW(path_.c_str()); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// Pastes the draft into the left box and clicks the button; true once the right box changed.
bool PasteAndClick(RunningProgram& program, HWND window, const std::wstring& json) {
  const HWND left = GetDlgItem(window, 编辑框1);
  const HWND right = GetDlgItem(window, 编辑框3);
  if (!PasteInto(left, json) || program.TextOf(left) != json) return false;
  const std::wstring before = program.TextOf(right);
  program.Click(CentreOf(GetDlgItem(window, 按钮1)));
  return WaitUntil([&] { return program.TextOf(right) != before; }, std::chrono::seconds(60));
}

TEST(ExtractionEndToEnd, TwoDraftsClickedInTurnFillTheFileAndTheRightBox) {
  RunningProgram program(Build::kProduct);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);

  // A Chinese file name goes through the system code page to the file system.
  const OutputFile output(L"字幕");
  SetDlgItemTextW(window, 编辑框2, output.Path().c_str());

  for (const char* draft : {"draft-200-texts-pretty.json", "draft-12-texts-one-line.json"}) {
    EXPECT_TRUE(PasteAndClick(program, window, Decode(CP_UTF8, Fixture(draft))))
        << draft << ": the click changed nothing";
  }
  EXPECT_EQ(program.TextOf(GetDlgItem(window, 编辑框3)),
            Decode(936, Fixture("two-drafts.box.txt")));
  EXPECT_EQ(ReadFileBytes(output.Path()), Fixture("two-drafts.file.txt"));

  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
}

// The euro sign is one byte in code page 936 and no lead byte: the blanks after it are trimmed
// whole. Values that only the grammar allows (a lone surrogate escape, a number beyond a double)
// leave the draft loadable.
TEST(ExtractionEndToEnd, BlanksAfterAEuroSignTrimmedWhole) {
  RunningProgram program(Build::kProduct);
  const HWND window = program.WaitForWindow();
  ASSERT_NE(window, nullptr);
  const OutputFile output(L"euro");
  SetDlgItemTextW(window, 编辑框2, output.Path().c_str());

  const std::wstring draft =
      L"{\"x\":[\"\\ud83d\",1e400],\"materials\":{\"texts\":"
      L"[{\"content\":\"\u20AC a\"},{\"content\":\"5\u20AC\u3000\"}]}}";
  EXPECT_TRUE(PasteAndClick(program, window, draft));
  EXPECT_EQ(program.TextOf(GetDlgItem(window, 编辑框3)), L"\u20AC a\r\n5\u20AC\u3000");
  EXPECT_EQ(ReadFileBytes(output.Path()), "\x80 a\r\n5\x80\r\n");

  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
