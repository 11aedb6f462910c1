#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What a test does to the controls of another process, as a user would see and use them. The
// list view's messages carry pointers, which must point into the other process: these functions
// lend it memory of its own for each message.

// Every row of a report-style list view, each its cells' texts from the first column on.
std::vector<std::vector<std::wstring>> ListViewRows(HWND list);
// The rows of a list view that are selected, in order.
std::vector<int> SelectedListRows(HWND list);
// Selects exactly these rows of a list view (the first of them focused), as clicks with Ctrl held
// would.
void SelectListRows(HWND list, const std::vector<int>& rows);

// The choices of a combo box, and the one chosen.
std::vector<std::wstring> ComboChoices(HWND combo);
int ComboChoice(HWND combo);
// Chooses the combo box's choice at `index` and tells its window, as choosing with the mouse does.
void ChooseInCombo(HWND combo, int index);

// The text of a status bar's part.
std::wstring StatusBarText(HWND statusBar, int part = 0);

// Sends the window a message whose lParam points to a rectangle (WM_DPICHANGED's suggestion, say).
LRESULT SendWithRectangle(HWND window, UINT message, WPARAM wParam, const RECT& rectangle);

// Drops the files or folders on the window, as Explorer does (WM_DROPFILES).
void DropOnWindow(HWND window, const std::vector<std::wstring>& paths);
