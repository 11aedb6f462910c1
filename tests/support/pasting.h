#pragma once

#include <windows.h>

#include <string>

// What the end-to-end test and the paste benchmark do to the program from outside.

// The bytes in the code page, as UTF-16.
std::wstring Decode(UINT codePage, const std::string& bytes);
// Selects everything in the edit box and pastes the text over it through the clipboard, as a
// user's Ctrl+A, Ctrl+V does. Returns once the box has taken the text; false if the clipboard
// refused it.
bool PasteInto(HWND box, const std::wstring& text);
