#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "drafts_window/core/file_system.h"
#include "drafts_window/core/project.h"

// Where to look, as the window's environment and arguments give it. Empty paths are skipped.
struct ProjectPlaces {
  std::filesystem::path localAppData;        // %LOCALAPPDATA%
  std::filesystem::path appData;             // %APPDATA%, where the added folders are remembered
  std::vector<std::filesystem::path> given;  // project folders or draft files, shown on their own
};

// A folder whose sub-folders are projects.
struct DraftsFolder {
  std::filesystem::path path;
  ProjectOrigin origin = ProjectOrigin::kEditor;
};

struct ProjectSearch {
  std::vector<Project> projects;                         // each project once, in finding order
  std::vector<DraftsFolder> folders;                     // the drafts folders looked in
  std::vector<std::filesystem::path> givenWithoutDraft;  // given paths that hold no draft
};

// The editor's drafts folders (`<LOCALAPPDATA>\*\User Data\Projects\com.lveditor.draft`), the
// custom ones its globalSetting files name, then the folders the user added; each once.
std::vector<DraftsFolder> DraftsFolders(const FileSystem& files, const ProjectPlaces& places);

// The projects of one drafts folder: those its root list names whose folders exist, and every
// other sub-folder that holds a draft. Nothing is ever written there.
std::vector<Project> ProjectsOfDraftsFolder(const FileSystem& files, const DraftsFolder& folder);

// A project folder or a draft file as one project; nothing when it holds no draft.
std::optional<Project> ProjectOfGiven(const FileSystem& files, const std::filesystem::path& path);

// Every project of every place, a project reached from two places shown once.
ProjectSearch FindProjects(const FileSystem& files, const ProjectPlaces& places);

// What a path dropped on the window is: one project to show on its own, a folder of projects to
// remember, or nothing usable.
enum class DroppedKind { kProject, kDraftsFolder, kNothing };
DroppedKind KindOfDropped(const FileSystem& files, const std::filesystem::path& path);
