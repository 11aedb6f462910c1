#include "app/win/main_window_keys.h"

#include <algorithm>
#include <iterator>

#include "app/win/main_window_layout.h"

namespace {

bool ModifierDown() {
  return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

void FocusNextInCycle(HWND window) {
  const int focused = GetDlgCtrlID(GetFocus());
  const auto* current = std::find(std::begin(kTabCycle), std::end(kTabCycle), focused);
  // From outside the cycle the focus goes to its first control.
  const auto* next = current == std::end(kTabCycle) || current + 1 == std::end(kTabCycle)
                         ? std::begin(kTabCycle)
                         : current + 1;
  SetFocus(GetDlgItem(window, *next));
}

}  // namespace

bool HandleMainWindowKey(HWND window, const MSG& message) {
  if (message.message != WM_KEYDOWN || ModifierDown()) return false;
  if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
  // Enter and F1 pass on to the focused control: the window has no default button and no help.
  switch (message.wParam) {
    case VK_ESCAPE:
      SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // as the close box does
      return true;
    case VK_TAB:
      FocusNextInCycle(window);
      return true;
  }
  return false;
}
