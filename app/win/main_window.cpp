/*
 * Builds the main window from the layout table and handles its messages. The ExtractionState given
 * to CreateMainWindow travels as the creation parameter, is kept in the window's user data from
 * WM_CREATE on, and is read back on each click of 按钮1. The two fonts are made with the controls
 * and released on WM_NCDESTROY. The focused child is remembered on deactivation and given the
 * focus back on WM_SETFOCUS.
 */
#include "app/win/main_window.h"

#include "app/win/extraction_button.h"
#include "app/win/main_window_layout.h"
#include "app/win/test_hooks.h"
#include "platform/win/win_owners.h"

namespace {

// The fonts of the file-name box and the button, from the window's creation to its end.
UniqueFont gFileNameFont;
UniqueFont gButtonFont;
// The control that had the focus when the window was last deactivated.
HWND gLastFocus = nullptr;

UniqueFont MakeFont(const wchar_t* face, BYTE quality) {
  LOGFONTW font{};
  font.lfHeight = -20;  // character height, not cell height
  font.lfWeight = FW_BOLD;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = quality;
  font.lfPitchAndFamily = DEFAULT_PITCH;
  // lstrcpynW copies at most LF_FACESIZE characters with the terminator, so a longer face name is
  // cut, not overrun.
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&font));
}

HFONT FontFor(ControlFont font) {
  switch (font) {
    case ControlFont::kFileName:
      return gFileNameFont.get();
    case ControlFont::kButton:
      return gButtonFont.get();
    case ControlFont::kDefaultGui:
      break;
  }
  // kDefaultGui, or any value not listed, gets the stock GUI font, which no UniqueFont holds.
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

bool CreateControls(HWND window) {
  gFileNameFont = MakeFont(L"幼圆", PROOF_QUALITY);
  gButtonFont = MakeFont(L"", DEFAULT_QUALITY);  // empty face: the system's default
  auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  for (const ControlLayout& layout : kControls) {
    HWND control = CreateWindowExW(layout.exStyle, layout.className, layout.text, layout.style,
                                   layout.left, layout.top, layout.width, layout.height, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)),
                                   instance, nullptr);
    // A failed control makes WM_CREATE answer -1, so CreateWindowExW in CreateMainWindow returns
    // null; controls already made go with the window.
    if (!control) return false;
    // FALSE: no redraw now; the window is shown only after its creation.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(layout.font)), FALSE);
    if (lstrcmpW(layout.className, L"EDIT") == 0) {
      SendMessageW(control, EM_SETLIMITTEXT, 0, 0);  // 0: the control's maximum length
    }
  }
  return true;
}

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Stored before anything else, so every later WM_COMMAND finds the state; lParam here is the
      // window's CREATESTRUCTW.
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(
                            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
      return CreateControls(window) && !HookRefusesWindow() ? 0 : -1;
    case WM_COMMAND:
      if (LOWORD(wParam) == 按钮1 && HIWORD(wParam) == BN_CLICKED) {
        OnExtractionButton(
            window, *reinterpret_cast<ExtractionState*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
      }
      return 0;
    case WM_ACTIVATE:  // the default handling then gives the window the focus
      if (LOWORD(wParam) == WA_INACTIVE) gLastFocus = GetFocus();
      break;
    case WM_SETFOCUS:
      // IsChild rejects a remembered handle that is gone or belongs to another window, such as a
      // focus outside this one; 编辑框1 is the fallback.
      SetFocus(gLastFocus && IsChild(window, gLastFocus) ? gLastFocus
                                                         : GetDlgItem(window, 编辑框1));
      return 0;
    case WM_DESTROY:
      // The quit message makes GetMessageW in WinMain's loop return 0.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:  // the controls are gone: their fonts may go too
      gFileNameFont.reset();
      gButtonFont.reset();
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance, int showCommand, ExtractionState& state) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MainWindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // COLOR_BTNFACE + 1 is the system-colour value a class brush takes, nothing for the program to
  // delete.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kMainWindowClass;
  // Fails if the class is already registered, so a second call returns null.
  if (!RegisterClassExW(&windowClass)) return nullptr;

  // For a 1920-pixel-wide screen, left = (1920 - 990) / 2 = 465; a screen narrower than the window
  // gives a negative left.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kMainWindowWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kMainWindowHeight) / 2;
  HWND window = CreateWindowExW(kMainWindowExStyle, kMainWindowClass, kMainWindowCaption,
                                kMainWindowStyle, left, top, kMainWindowWidth, kMainWindowHeight,
                                nullptr, nullptr, instance, &state);
  if (window) ShowWindow(window, showCommand);
  return window;
}
