/*
 * Keeps the user's added folders in an INI file under the app-data folder, as numbered Folder
 * entries of a [Folders] section with UTF-8 paths in quotes. Adding and forgetting each read the
 * whole list, change it and rewrite the whole file atomically. Folders are compared by the file
 * system's identity rather than by their path text. Each returns an empty text when nothing
 * changes, else what the write reports.
 */
#include "drafts_window/core/added_folders.h"

#include <algorithm>

#include "drafts_window/core/ini_text.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

std::string Write(const FileSystem& files, const fs::path& appData,
                  const std::vector<fs::path>& folders) {
  const fs::path file = AddedFoldersFile(appData);
  // The parent folder is made first, so the very first save has somewhere to go.
  if (!files.MakeFolders(file.parent_path()))
    return "the folder for " + Utf8FromPath(file) + " cannot be made";
  std::string text = "[Folders]\r\n";
  // Keys are renumbered from 1 on every write, so forgetting a folder leaves no gap.
  for (std::size_t i = 0; i < folders.size(); ++i)
    text += "Folder" + std::to_string(i + 1) + "=\"" + Utf8FromPath(folders[i]) + "\"\r\n";
  return files.WriteAtomically(file, text);
}

}  // namespace

fs::path AddedFoldersFile(const fs::path& appData) { return appData / "Quillmere" / "drafts.ini"; }

std::vector<fs::path> ReadAddedFolders(const FileSystem& files, const fs::path& appData) {
  std::vector<fs::path> folders;
  const std::optional<std::string> text = files.Read(AddedFoldersFile(appData));
  // A missing or unreadable file reads as an empty list.
  if (!text) return folders;
  for (const auto& [key, value] : IniSection(*text, "Folders"))
    if (!value.empty()) folders.push_back(PathFromUtf8(value));
  return folders;
}

std::string AddFolder(const FileSystem& files, const fs::path& appData, const fs::path& folder) {
  std::vector<fs::path> folders = ReadAddedFolders(files, appData);
  const std::string identity = files.Identity(folder);
  // A folder already listed under any spelling of its path leaves the file untouched.
  if (std::ranges::any_of(folders,
                          [&](const fs::path& f) { return files.Identity(f) == identity; }))
    return {};
  folders.push_back(folder);
  return Write(files, appData, folders);
}

std::string ForgetFolder(const FileSystem& files, const fs::path& appData, const fs::path& folder) {
  std::vector<fs::path> folders = ReadAddedFolders(files, appData);
  const std::string identity = files.Identity(folder);
  // Nothing matched, so the file is not rewritten.
  if (std::erase_if(folders, [&](const fs::path& f) { return files.Identity(f) == identity; }) == 0)
    return {};
  return Write(files, appData, folders);
}
