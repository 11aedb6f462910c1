#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// The system's own dialogs for choosing where files go and which folders to read. Each opens in
// `folder` when it is given, and returns the path chosen, or the empty path when the user
// cancelled.

// The Save dialog, proposing the file name (with its extension) for files of one type.
std::filesystem::path ChooseFileToSave(HWND owner, const std::wstring& proposedName,
                                       const std::wstring& typeName, const std::wstring& extension,
                                       const std::filesystem::path& folder);

// The folder picker.
std::filesystem::path ChooseFolder(HWND owner, const std::filesystem::path& folder);
