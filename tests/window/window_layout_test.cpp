// The main window and its controls as the running program shows them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/win/main_window.h"
#include "tests/support/running_program.h"
#include "tests/unit/row_name.h"

namespace {

// One program for the whole file: these tests only look.
RunningProgram& Shown() {
  // Static, so the program starts on the first call and serves every test in this file until the
  // process ends.
  static RunningProgram program(Build::kProduct);
  // Static initialisation runs once, so only the first call waits; later calls recheck the stored
  // handle.
  static HWND window = program.WaitForWindow();
  EXPECT_NE(window, nullptr) << "the main window did not show";
  return program;
}

// A main window of this process, hidden: another process's fonts and class data are out of reach.
HWND OwnWindow() {
  // The document and result text are static because state refers to them and must outlive the
  // window created once below.
  static JsonDocument document;
  static Text resultText;
  static ExtractionState state{document, resultText};
  static HWND window = CreateMainWindow(GetModuleHandleW(nullptr), SW_HIDE, state);
  EXPECT_NE(window, nullptr);
  return window;
}

// GetWindowRect gives screen coordinates; MapWindowPoints with a null source converts both
// corners, the RECT's two POINTs, into the parent's client coordinates.
RECT RectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// GetObjectW fills the LOGFONTW the font was made from, and must return the full structure size
// for the fields to be trusted.
LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  EXPECT_NE(handle, nullptr);
  EXPECT_EQ(GetObjectW(handle, sizeof font, &font), static_cast<int>(sizeof font));
  return font;
}

// Positions depend on the screen, so its size is asserted first: (1920 - 990) / 2 = 465 and (1080
// - 554) / 2 = 263.
TEST(MainWindow, IsCentredOnTheScreenWithItsOuterSize) {
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  RECT rect{};
  GetWindowRect(Shown().window(), &rect);
  EXPECT_EQ(rect.left, 465);
  EXPECT_EQ(rect.top, 263);
  EXPECT_EQ(rect.right - rect.left, 990);
  EXPECT_EQ(rect.bottom - rect.top, 554);
}

TEST(MainWindow, HasAFixedFrameSystemMenuAndMinimiseBoxButNoMaximiseBoxOrMenuBar) {
  HWND window = Shown().window();
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const DWORD required = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
  EXPECT_EQ(style & required, required);
  // No thick frame means the window cannot be resized; neither a child nor a popup style may be
  // set.
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD | WS_POPUP | WS_DISABLED), 0u);
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0u) << "no taskbar button or topmost";
  EXPECT_EQ(GetMenu(window), nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
}

TEST(MainWindow, HasTheButtonFaceBackgroundAndTheProgramsIcons) {
  HWND window = OwnWindow();
  // A class background given as a system colour index plus one means that colour's brush, here the
  // button face.
  EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0);
  EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0);
}

TEST(ProgramFile, CarriesTheIconGroupTheCommonControlsManifestAndLargeAddresses) {
  const std::string path = ProgramPath(Build::kProduct);
  // Loaded as a data file so resources can be read without running or linking the program.
  HMODULE file = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(file, nullptr);
  EXPECT_NE(FindResourceW(file, L"DEFAULT_ICON", RT_GROUP_ICON), nullptr);
  HRSRC manifest = FindResourceW(file, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  // Resource data has no terminating NUL, so the text is built with SizeofResource's length.
  const std::string text(static_cast<const char*>(LockResource(LoadResource(file, manifest))),
                         SizeofResource(file, manifest));
  EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos)
      << text;
  FreeLibrary(file);

  // Loaded again as an image without resolving imports; e_lfanew in the DOS header is the offset
  // of the NT headers from the module base.
  HMODULE image = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(image, nullptr);
  const auto* base = reinterpret_cast<const BYTE*>(image);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  // The large-address-aware flag lets a 32-bit process use more than 2 GB.
  EXPECT_TRUE(headers->FileHeader.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
  FreeLibrary(image);
}

// One control as it must come out. Rectangles in the window's client area.
struct ControlCase {
  const char* name;
  int index;  // in creation order
  const wchar_t* className;
  RECT rect;  // left, top, right, bottom
  // Every required bit must be set and every forbidden bit clear.
  DWORD required;
  DWORD forbidden;
  // True for edit boxes: these expect a sunken client edge and text-limit checks, while the button
  // expects a push-button type instead.
  bool edit;
  const wchar_t* text;
  const wchar_t* fontFace;  // null: the default GUI font
  BYTE fontQuality;
};

// Styles that every one of the four controls must have.
constexpr DWORD kEvery = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEditNever = WS_DISABLED | WS_HSCROLL | ES_CENTER | ES_RIGHT | ES_READONLY |
                             ES_PASSWORD | ES_UPPERCASE | ES_LOWERCASE | ES_NOHIDESEL;
// Both large boxes: multiline with a vertical scroll bar, scrolling as lines are added.
constexpr DWORD kLargeBox = kEvery | ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL;

// clang-format off
const ControlCase kControlCases[] = {
    {"LeftBoxIsAWrappingMultiLineEditInTheTopLeftCorner", 0, L"Edit", {0, 0, 488, 464},
     kLargeBox, kEditNever | ES_AUTOHSCROLL, true, L"", nullptr, 0},
    {"FileNameBoxIsAScrollingSingleLineEditInFaceYouYuan", 1, L"Edit", {8, 472, 368, 512},
     kEvery | ES_AUTOHSCROLL, kEditNever | ES_MULTILINE | WS_VSCROLL, true,
     L"D:\\ZM\\故事.txt", L"幼圆", PROOF_QUALITY},
    {"ButtonIsAPlainCentredPushButtonInABoldDefaultFace", 2, L"Button", {376, 468, 672, 516},
     kEvery | BS_CENTER | BS_VCENTER, WS_DISABLED | BS_BITMAP | BS_ICON, false,
     L"写到桌面文本 并 显示在右侧", L"", DEFAULT_QUALITY},
    {"RightBoxIsAWrappingMultiLineEditBesideTheLeftOne", 3, L"Edit", {491, 2, 979, 466},
     kLargeBox, kEditNever | ES_AUTOHSCROLL, true, L"", nullptr, 0},
};
// clang-format on

void PrintTo(const ControlCase& row, std::ostream* out) { *out << row.name; }

class Control : public testing::TestWithParam<ControlCase> {};

TEST_P(Control, HasItsClassRectangleStylesAndText) {
  const ControlCase& expected = GetParam();
  HWND control = Shown().Control(expected.index);
  ASSERT_NE(control, nullptr);
  wchar_t className[32] = L"";
  GetClassNameW(control, className, 32);
  EXPECT_STREQ(className, expected.className);
  const RECT rect = RectInParent(control);
  EXPECT_EQ(rect.left, expected.rect.left);
  EXPECT_EQ(rect.top, expected.rect.top);
  EXPECT_EQ(rect.right, expected.rect.right);
  EXPECT_EQ(rect.bottom, expected.rect.bottom);
  const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
  EXPECT_EQ(style & expected.required, expected.required);
  EXPECT_EQ(style & expected.forbidden, 0u);
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(control, GWL_EXSTYLE));
  EXPECT_EQ((exStyle & WS_EX_CLIENTEDGE) != 0, expected.edit) << "sunken edge on edit boxes";
  EXPECT_EQ(Shown().TextOf(control), expected.text);
  if (!expected.edit) {
    // BS_PUSHBUTTON is zero, so the type bits must all be clear; a default push button fails this.
    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON)) << "not a default button";
  }
}

TEST_P(Control, HasItsFont) {
  const ControlCase& expected = GetParam();
  // Read from the hidden window in this process, found by creation index.
  HWND control = ChildAt(OwnWindow(), expected.index);
  if (!expected.fontFace) {
    // Rows with no face must use exactly the stock GUI font handle, not an equal copy.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));
    return;
  }
  const LOGFONTW font = FontOf(control);
  // The requested font: the face may be absent and substituted when drawing.
  EXPECT_STREQ(font.lfFaceName, expected.fontFace);
  // A negative height asks for the character height rather than the cell height.
  EXPECT_EQ(font.lfHeight, -20) << "20 pixels of character height";
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_EQ(font.lfQuality, expected.fontQuality);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(font.lfOutPrecision, OUT_DEFAULT_PRECIS);
  EXPECT_EQ(font.lfClipPrecision, CLIP_DEFAULT_PRECIS);
  EXPECT_EQ(font.lfPitchAndFamily, DEFAULT_PITCH);
  EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
}

TEST_P(Control, EditBoxesHaveNoLengthLimitAndTheCaretAtTheStart) {
  const ControlCase& expected = GetParam();
  if (!expected.edit) GTEST_SKIP() << "a button has no text limit";
  HWND control = Shown().Control(expected.index);
  // The >= accepts any value from 0x7FFFFFFE up, including -1, which becomes 0xFFFFFFFF after the
  // cast.
  EXPECT_GE(static_cast<DWORD>(SendMessageW(control, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
  // EM_GETSEL packs the selection start in the low word and the end in the high word, so 0 means
  // both are at 0.
  EXPECT_EQ(SendMessageW(control, EM_GETSEL, 0, 0), 0) << "caret at 0, nothing selected";
}

INSTANTIATE_TEST_SUITE_P(MainWindow, Control, testing::ValuesIn(kControlCases),
                         RowName<ControlCase>);

// A control at index 3 and none at index 4 means exactly four children in creation order.
TEST(MainWindow, HasExactlyTheFourControls) {
  EXPECT_NE(Shown().Control(3), nullptr);
  EXPECT_EQ(Shown().Control(4), nullptr);
}

}  // namespace
