/*
 * Finds a window's DPI, the outer size for a client size, and the message font. Each uses a user32
 * function looked up by name and kept in a function-local static, so the lookup runs once. When
 * that function is absent or fails, each falls back to the system-wide call and the screen's DPI.
 */
#include "drafts_window/win/dpi.h"

namespace {

template <typename Function>
Function* User32Function(const char* name) {
  // GetProcAddress gives null for a name user32 does not export, and callers treat that null as
  // the function being absent.
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using AdjustWindowRectExForDpiFunction = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL WINAPI(UINT, UINT, void*, UINT, UINT);

UINT SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

UINT DpiOf(HWND window) {
  static auto* const getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
  // A result of 0 from GetDpiForWindow, as for a window it cannot answer for, also falls back to
  // the screen's DPI.
  return dpi ? dpi : SystemDpi();
}

SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
  static auto* const adjustForDpi =
      User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, client.cx, client.cy};
  if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, dpi)) {
    // The fallback sizes the frame at the system's DPI, not the one passed.
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

HFONT CreateMessageFont(UINT dpi) {
  static auto* const parametersForDpi =
      User32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!parametersForDpi ||
      !parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    // At the system's DPI: scaled to the window's.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // The fallback metrics are at the screen's DPI and are scaled here. For example, a height of
    // -12 at 96 DPI becomes MulDiv(-12, 144, 96) = -18 at 144 DPI, and the sign is kept.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}
