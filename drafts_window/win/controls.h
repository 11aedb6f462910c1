#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

// The window's controls: made from the layout table, placed for the window's size and DPI, and
// the contents that do not change while the program runs.

// Makes every control of the layout table; false when one could not be made.
bool CreateControls(HWND window);
// Places the controls for the client area's size at the DPI.
void LayOutControls(HWND window, UINT dpi);
// Gives every control the font (the window keeps it).
void SetControlsFont(HWND window, HFONT font);

// A list view column: its title and its width at 96 DPI.
struct ColumnLayout {
  UINT titleId;
  int width;
  int format;  // LVCFMT_LEFT or LVCFMT_RIGHT
};
// Sets up the list view's columns at the DPI.
void AddColumns(HWND list, std::span<const ColumnLayout> columns, UINT dpi);
// Scales the widths of the list view's columns from one DPI to another.
void RescaleColumns(HWND list, UINT from, UINT to);
// Shows the arrow of the sort order in the header of the column (and in no other).
void ShowSortArrow(HWND list, int column, bool ascending);

// Replaces the choices of a combo box, choosing the one at `selected`.
void SetChoices(HWND combo, const std::vector<std::wstring>& choices, int selected);
// The index of a combo box's choice, or 0.
int ChoiceOf(HWND combo);

// The text of a control.
std::wstring TextOf(HWND control);
