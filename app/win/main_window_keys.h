#pragma once

#include <windows.h>

// The main window's look at a key press before the focused control gets it. True when the
// window has used the key and it must go no further.
bool HandleMainWindowKey(HWND window, const MSG& message);
