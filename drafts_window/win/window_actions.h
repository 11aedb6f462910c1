#pragma once

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "drafts_window/win/window_state.h"

// What the drafts window does for each command, notification and result; the window procedure
// calls these.

// Sets up the controls' fonts, columns and choices at the window's DPI, and starts the first scan.
bool SetUpWindow(WindowState& state);
// A new DPI: new font, scaled columns; the window is then moved to the rectangle Windows suggests.
void ChangeDpi(WindowState& state, UINT dpi, const RECT& suggested);

void Rescan(WindowState& state);
void FilterChanged(WindowState& state);
void SortByColumn(WindowState& state, int column);
void SelectionChanged(WindowState& state);
void SelectAllProjects(const WindowState& state);
void PreviewChoiceChanged(WindowState& state);
void AddFolder(WindowState& state);
void ForgetFolder(WindowState& state);
void AddDropped(WindowState& state, HDROP drop);
void StartExport(WindowState& state);
void CancelExport(WindowState& state);
void OpenOutputFolder(const WindowState& state);
void CopyPreviewText(const WindowState& state);
void FocusFilter(const WindowState& state);
void TakeWorkerResults(WindowState& state);

// The list views' own requests: the text of a cell, finding a row by the letters typed.
void FillCell(const WindowState& state, NMLVDISPINFOW& request);
int FindRow(const WindowState& state, const NMLVFINDITEMW& request);
