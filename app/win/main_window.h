#pragma once

#include <windows.h>

// Registers the main window's class, creates the window centred on the primary screen with its
// controls, and shows it. Null when the window cannot be created.
HWND CreateMainWindow(HINSTANCE instance, int showCommand);
