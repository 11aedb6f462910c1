#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Answering the system's dialogs from outside, by the keyboard, as a user does.

// The program's dialog box (class #32770) that shows next; null if none came in time.
HWND WaitForDialogOf(DWORD processId);
// Presses the keys together (down in order, up in reverse) for whichever window has the focus.
void PressKeys(const std::vector<WORD>& keys);
// Types the text, character by character, into whichever control has the focus.
void TypeText(const std::wstring& text);
// In the system's Save or folder dialog: replaces the name box's text by the path and presses
// Enter. Returns once the dialog is gone; false if it stayed.
bool AnswerFileDialog(HWND dialog, const std::wstring& path);
// The text of the dialog's name box: what the Save dialog proposes.
std::wstring ProposedName(HWND dialog);
