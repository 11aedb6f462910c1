#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "drafts_window/core/file_system.h"

// The drafts folders the user added, remembered in <APPDATA>\Quillmere\drafts.ini (UTF-8, a
// [Folders] section). The file is written whole, atomically; the editor's folders never are.

std::filesystem::path AddedFoldersFile(const std::filesystem::path& appData);

// In the order added; none when the file is missing or unreadable.
std::vector<std::filesystem::path> ReadAddedFolders(const FileSystem& files,
                                                    const std::filesystem::path& appData);

// Each returns why the file could not be written, or the empty text. Adding a folder already
// there, or forgetting one that is not, writes nothing.
std::string AddFolder(const FileSystem& files, const std::filesystem::path& appData,
                      const std::filesystem::path& folder);
std::string ForgetFolder(const FileSystem& files, const std::filesystem::path& appData,
                         const std::filesystem::path& folder);
