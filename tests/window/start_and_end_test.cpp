// How the program starts and ends: the ways to close its window, and the fatal paths.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/unit/row_name.h"
#include "tests/support/running_program.h"

namespace {

constexpr DWORD kFatalExitCode = static_cast<DWORD>(-1);

// Also run in a prefix without the script control: the program must not notice.
TEST(StartAndEnd, ShowsItsWindowAndEndsWithExitCodeZero) {
  RunningProgram program(Build::kProduct);
  ASSERT_NE(program.WaitForWindow(), nullptr);
  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(StartAndEnd, MakesTheProgramsFolderTheCurrentDirectory) {
  // An exit mark named without a folder lands in the current directory when the program ends.
  const std::string name = "quillmere-exit-mark-" + std::to_string(GetCurrentProcessId());
  std::string inProgramFolder = ProgramPath(Build::kHooked);
  inProgramFolder.resize(inProgramFolder.rfind('\\') + 1);
  inProgramFolder += name;
  RunningProgram program(Build::kHooked, "", name);
  ASSERT_NE(program.WaitForWindow(), nullptr);
  program.Press({VK_ESCAPE});
  EXPECT_EQ(program.WaitForExit(), 0u);
  EXPECT_NE(GetFileAttributesA(inProgramFolder.c_str()), INVALID_FILE_ATTRIBUTES)
      << "no " << inProgramFolder;
  DeleteFileA(inProgramFolder.c_str());
}

// The centre of the window's close box, found by asking the window what lies where.
POINT CloseBox(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  RECT box{rect.right, rect.bottom, rect.left, rect.top};
  for (int y = rect.top; y < rect.top + 40; ++y) {
    for (int x = rect.right - 80; x < rect.right; ++x) {
      if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTCLOSE) continue;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
             std::max<LONG>(box.bottom, y)};
    }
  }
  EXPECT_LE(box.left, box.right) << "no close box found";
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

struct CloseCase {
  const char* name;
  std::function<void(RunningProgram&)> close;
};

void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.name; }

const CloseCase kCloseCases[] = {
    {"CloseBox", [](RunningProgram& p) { p.Click(CloseBox(p.window())); }},
    {"AltF4",
     [](RunningProgram& p) {
       p.Press({VK_MENU, VK_F4});
     }},
    // The system menu opens on Alt+Space; C is the mnemonic of its Close item.
    {"SystemMenuClose",
     [](RunningProgram& p) {
       p.Press({VK_MENU, VK_SPACE});
       WaitUntil([] { return IsWindowVisible(FindWindowW(L"#32768", nullptr)); });  // a menu
       p.Press({'C'});
     }},
    {"EscInTheLeftBox", [](RunningProgram& p) { p.Press({VK_ESCAPE}); }},
    {"EscInTheRightBox",
     [](RunningProgram& p) {
       for (int i = 0; i < 3; ++i) p.Press({VK_TAB});
       WaitUntil([&] { return p.Focus() == p.Control(3); });
       p.Press({VK_ESCAPE});
     }},
};

class ClosingBy : public testing::TestWithParam<CloseCase> {};

TEST_P(ClosingBy, EndsTheProgramWithTheExitRoutineRunOnce) {
  RunningProgram program(Build::kHooked);
  ASSERT_NE(program.WaitForWindow(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return program.Focus() != nullptr; }));
  GetParam().close(program);
  EXPECT_EQ(program.WaitForExit(), 0u);
  EXPECT_EQ(program.ExitRoutineRuns(), 1);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ClosingBy, testing::ValuesIn(kCloseCases), RowName<CloseCase>);

// The texts of a dialog's children, one a line.
std::wstring AllTexts(HWND dialog) {
  std::wstring texts;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t text[256] = L"";
    SendMessageW(child, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    texts += text;
    texts += L'\n';
  }
  return texts;
}

struct FatalCase {
  const char* name;
  const char* hook;
  const wchar_t* message;
};

void PrintTo(const FatalCase& row, std::ostream* out) { *out << row.name; }

const FatalCase kFatalCases[] = {
    {"WindowCannotBeCreated", "refuse-window", L"无法创建主窗口"},
    // The hook asks for 2^32 - 16 bytes, more than a 32-bit process can have.
    {"MemoryRunsOut", "exhaust-memory", L"4294967280 字节"},
};

class FatalErrorWhen : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalErrorWhen, ShowsAMessageAndEndsWithMinusOneWithoutTheExitRoutine) {
  RunningProgram program(Build::kHooked, GetParam().hook);
  HWND messageBox = program.WaitForTopLevelWindow([](HWND window) {
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    return std::wstring(className) == L"#32770";
  });
  ASSERT_NE(messageBox, nullptr);
  std::wstring texts;
  EXPECT_TRUE(WaitUntil([&] {
    texts = AllTexts(messageBox);
    return texts.find(GetParam().message) != std::wstring::npos;
  })) << "the message box must say what went wrong: "
      << testing::PrintToString(texts);
  PostMessageW(messageBox, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(program.WaitForExit(), kFatalExitCode);
  EXPECT_EQ(program.ExitRoutineRuns(), 0);
}

INSTANTIATE_TEST_SUITE_P(Program, FatalErrorWhen, testing::ValuesIn(kFatalCases),
                         RowName<FatalCase>);

}  // namespace
