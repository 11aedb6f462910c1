#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// The system's own dialogs for choosing where files go and which folders to read. Each returns the
// path chosen, or the empty path when the user cancelled.

// The Save dialog, proposing the file name (with its extension) for files of one type.
std::filesystem::path ChooseFileToSave(HWND owner, const std::wstring& proposedName,
                                       const std::wstring& typeName, const std::wstring& extension);

// The folder picker.
std::filesystem::path ChooseFolder(HWND owner);
