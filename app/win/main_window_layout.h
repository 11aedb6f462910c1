#pragma once

#include <windows.h>

// The main window and its four controls, in creation order. Sizes in pixels: the window's as
// its outer size, the controls' in the window's client area.
inline constexpr wchar_t kMainWindowClass[] = L"QuillmereMainWindow";
inline constexpr wchar_t kMainWindowCaption[] = L"Quillmere";
inline constexpr int kMainWindowWidth = 990;
inline constexpr int kMainWindowHeight = 554;
inline constexpr DWORD kMainWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD kMainWindowExStyle = WS_EX_APPWINDOW;

enum ControlId : int { 编辑框1 = 1001, 编辑框2, 按钮1, 编辑框3 };

enum class ControlFont { kDefaultGui, kFileName, kButton };

struct ControlLayout {
  ControlId id;
  const wchar_t* className;
  int left, top, width, height;
  DWORD style;
  DWORD exStyle;
  const wchar_t* text;
  ControlFont font;
};

inline constexpr DWORD kLargeBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_LEFT |
                                        ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

inline constexpr ControlLayout kControls[] = {
    {编辑框1, L"EDIT", 0, 0, 488, 464, kLargeBoxStyle, WS_EX_CLIENTEDGE, L"",
     ControlFont::kDefaultGui},
    {编辑框2, L"EDIT", 8, 472, 360, 40,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
     L"D:\\ZM\\故事.txt", ControlFont::kFileName},
    {按钮1, L"BUTTON", 376, 468, 296, 48,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER, 0,
     L"写到桌面文本 并 显示在右侧", ControlFont::kButton},
    {编辑框3, L"EDIT", 491, 2, 488, 464, kLargeBoxStyle, WS_EX_CLIENTEDGE, L"",
     ControlFont::kDefaultGui},
};

// Tab moves the focus along this cycle, from the last back to the first.
inline constexpr ControlId kTabCycle[] = {编辑框1, 按钮1, 编辑框2, 编辑框3};
