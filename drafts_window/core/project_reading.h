#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "draft/draft.h"

// What reading a project's draft tells the lists. The window's worker thread calls these; they
// touch no window and hold no shared state.

enum class ProjectState { kReading, kReadable, kEncrypted, kBeingSaved, kUnreadable };

// The list's view of one project after its draft was read.
struct ProjectCount {
  ProjectState state = ProjectState::kReading;
  std::optional<std::size_t> subtitles;  // the cues of every track and kind, when readable
  std::string problem;                   // the reader's sentence when not readable, UTF-8
};

// The preview's view of one project: its draft, or why there is none.
struct ProjectDraft {
  ProjectState state = ProjectState::kReading;
  std::optional<Draft> draft;
  std::string problem;
};

// Reads the draft file for its count; one cut short, as while the editor writes it, is read once
// more.
ProjectCount CountProject(const std::filesystem::path& draftFile);

// Reads the draft file for its preview, likewise.
ProjectDraft ReadProjectDraft(const std::filesystem::path& draftFile);

// The state and count of a draft already read.
ProjectCount CountOf(const DraftReading& reading);
