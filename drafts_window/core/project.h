#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Where a project was found.
enum class ProjectOrigin {
  kEditor,  // an editor's own drafts folder under %LOCALAPPDATA%
  kCustom,  // the drafts folder the editor's globalSetting names
  kAdded,   // a folder the user added
  kGiven,   // a project folder or draft file given as argument or dropped
};

// One project as the list first shows it, before its draft is read. Texts are UTF-8.
struct Project {
  std::string name;
  std::filesystem::path folder;     // the project's folder (a lone draft file's own folder)
  std::filesystem::path draftFile;  // the file the project's subtitles are read from
  std::optional<std::int64_t> durationMicroseconds;
  std::optional<std::int64_t> modifiedSeconds;  // since 1970, UTC
  std::filesystem::path cover;                  // empty when the editor names none
  ProjectOrigin origin = ProjectOrigin::kEditor;
};
