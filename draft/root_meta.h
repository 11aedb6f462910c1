#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the editor records of a project: in a drafts folder's root_meta_info.json (older:
// root_draft_meta_info.json), one element of `all_draft_store`; in a project's own
// draft_meta_info.json, the outermost object. Texts are UTF-8, invalid sequences replaced;
// members that are missing or of another type stay empty.
struct ProjectMeta {
  std::string name;                      // draft_name
  std::string folder;                    // draft_fold_path, as the editor wrote it
  std::string draftFile;                 // draft_json_file
  std::string cover;                     // draft_cover
  std::optional<std::int64_t> duration;  // tm_duration, microseconds
  std::optional<std::int64_t> modified;  // tm_draft_modified, in the unit the editor wrote
};

// The projects a root list names, in its order; nothing when the text is no JSON object with an
// array `all_draft_store` (a file cut short while the editor rewrites it, say).
std::optional<std::vector<ProjectMeta>> ReadRootMeta(std::string_view text);

// A project's draft_meta_info.json; nothing when the text is no JSON object.
std::optional<ProjectMeta> ReadProjectMeta(std::string_view text);
