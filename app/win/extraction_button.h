#pragma once

#include <windows.h>

#include "app/win/main_window.h"

// Runs when 按钮1 is clicked: the extraction command on the left and file-name boxes' texts,
// whose result goes to the right box.
void OnExtractionButton(HWND window, ExtractionState& state);
