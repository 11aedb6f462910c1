#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Which file of a project folder holds its draft. Older editor versions keep it at the folder's
// root (draft_content.json, else draft_info.json); newer ones keep the live timeline in
// Timelines/<main_timeline_id>/ (draft_info.json, else draft_content.json), named by
// Timelines/project.json, and the root file may then be an older mirror.
struct ProjectDraftChoice {
  std::optional<std::filesystem::path> file;   // none: the folder holds no draft
  std::optional<std::filesystem::path> other;  // the candidate not read, when there were two
};

// The main timeline's file unless the root file is newer (by modification time).
ProjectDraftChoice ChooseProjectDraft(const std::filesystem::path& folder);

// Whether a folder holds a draft file of either kind, without reading any.
bool IsProjectFolder(const std::filesystem::path& folder);

// What a folder without a draft was searched for, for the message that says so.
constexpr const char* kProjectDraftFilesLookedFor =
    "draft_content.json, draft_info.json or the main timeline that Timelines/project.json names";

// The main timeline's id in the text of Timelines/project.json; none when the text names none
// or names something other than one folder inside Timelines.
std::optional<std::string> MainTimelineId(std::string_view projectJson);

// When a choice had two candidates whose bytes differ, a sentence that names the file read and
// the one left, relative to the project folder; else the empty text.
std::string ChoiceNote(const std::filesystem::path& folder, const ProjectDraftChoice& choice);

// The project folder of a draft file: the folder that holds it, or the project that holds the
// Timelines folder it is in. Empty when the file is no project's draft file.
std::filesystem::path ProjectFolderOfDraftFile(const std::filesystem::path& file);
