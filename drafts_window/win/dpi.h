#pragma once

#include <windows.h>

// The DPI functions of Windows 10, looked up at run time so that the program still starts on
// Windows 7 and 8, where everything is at the system's DPI.

// Sizes are written at 96 DPI, the scale of 100%.
inline constexpr UINT kDefaultDpi = USER_DEFAULT_SCREEN_DPI;

// A length at 96 DPI as many pixels at `dpi`.
constexpr int Scale(int length, UINT dpi) {
  return static_cast<int>((static_cast<long long>(length) * dpi + kDefaultDpi / 2) / kDefaultDpi);
}

// The DPI of the monitor the window is on.
UINT DpiOf(HWND window);
// The outer size of a window whose client area has the size, at the DPI.
SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi);
// The font of message boxes and dialogs at the DPI; owned by the caller.
HFONT CreateMessageFont(UINT dpi);
