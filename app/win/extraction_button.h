#pragma once

#include <windows.h>

// Runs when 按钮1 is clicked.
void OnExtractionButton(HWND window);
