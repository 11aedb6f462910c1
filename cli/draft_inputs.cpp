#include "cli/draft_inputs.h"

#include <algorithm>
#include <optional>

#include "draft/project_meta.h"
#include "platform/read_files.h"
#include "platform/system_error_text.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDraftFiles[] = {"draft_content.json", "draft_info.json"};

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<fs::path> ProjectDraft(const fs::path& folder) {
  for (const char* name : kDraftFiles)
    if (IsFile(folder / name)) return folder / name;
  return std::nullopt;
}

// The name in the project's draft_meta_info.json, else the folder's own.
std::string NameOfProject(const fs::path& folder) {
  if (const std::optional<std::string> meta = ReadWholeFile(folder / "draft_meta_info.json")) {
    std::string name = ProjectName(*meta);
    if (!name.empty()) return name;
  }
  return Utf8FromPath(folder.filename());
}

bool IsProjectDraftFile(const fs::path& file) {
  return std::ranges::any_of(kDraftFiles,
                             [&](const char* name) { return file.filename() == name; });
}

}  // namespace

DraftListing ListDrafts(const std::vector<std::string>& arguments) {
  DraftListing listing;
  for (const std::string& argument : arguments) {
    if (argument == "-") {
      listing.drafts.push_back({{}, "standard input", "stdin"});
      continue;
    }
    // A trailing separator names the folder itself.
    fs::path path = PathFromUtf8(argument);
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
      path = path.parent_path();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status)) {
      const fs::path folder = path.parent_path();
      listing.drafts.push_back({path, argument,
                                IsProjectDraftFile(path) && !folder.empty()
                                    ? NameOfProject(folder)
                                    : Utf8FromPath(path.stem())});
    } else if (fs::is_directory(status)) {
      if (const std::optional<fs::path> draft = ProjectDraft(path)) {
        listing.drafts.push_back({*draft, argument, NameOfProject(path)});
        continue;
      }
      std::vector<fs::path> projects;
      fs::directory_iterator entry(path, error);
      for (const fs::directory_iterator end; !error && entry != end; entry.increment(error))
        if (std::error_code ignored; entry->is_directory(ignored) && ProjectDraft(entry->path()))
          projects.push_back(entry->path());
      if (error) {
        listing.errors.push_back(argument + ": folder cannot be listed: " + SystemErrorText(error));
        continue;
      }
      if (projects.empty()) {
        listing.errors.push_back(argument +
                                 ": folder holds no draft (draft_content.json or draft_info.json) "
                                 "and no project folder");
        continue;
      }
      std::ranges::sort(projects, [](const fs::path& a, const fs::path& b) {
        return Utf8FromPath(a.filename()) < Utf8FromPath(b.filename());
      });
      for (const fs::path& project : projects)
        listing.drafts.push_back(
            {*ProjectDraft(project), Utf8FromPath(project), NameOfProject(project)});
    } else if (fs::exists(status)) {
      listing.errors.push_back(argument + ": not a file or folder");
    } else if (status.type() == fs::file_type::not_found) {
      listing.errors.push_back(argument + ": no such file or folder");
    } else {
      listing.errors.push_back(argument + ": cannot be opened: " + SystemErrorText(error));
    }
  }
  return listing;
}
