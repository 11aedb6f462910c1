/*
 * Turns command line arguments into the drafts to read, plus a message for each argument that
 * yields none. Each argument is handled in turn: "-" stands for standard input, and a regular file
 * is one draft. A project folder gives the draft ChooseProjectDraft picks, and any other folder is
 * scanned for project folders among its immediate subfolders. Project names come from the folder's
 * metadata file when it gives one, else from the folder's name. Errors never stop the listing;
 * they collect alongside the drafts.
 */
#include "cli/draft_inputs.h"

#include <algorithm>
#include <optional>

#include "draft/project_draft.h"
#include "draft/project_meta.h"
#include "platform/read_files.h"
#include "platform/system_error_text.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// The name in the project's draft_meta_info.json, else the folder's own.
std::string NameOfProject(const fs::path& folder) {
  // When the metadata file cannot be read or gives an empty name, the folder's own name is used:
  // "projects/Trip" gives "Trip".
  if (const std::optional<std::string> meta = ReadWholeFile(folder / "draft_meta_info.json")) {
    std::string name = ProjectName(*meta);
    if (!name.empty()) return name;
  }
  return Utf8FromPath(folder.filename());
}

// The draft of a project folder, as the editor's live timeline has it.
DraftInput ProjectInput(const fs::path& folder, const std::string& name) {
  // When there is no second candidate, other stays empty, and the command line reports a choice
  // only when other is set.
  const ProjectDraftChoice choice = ChooseProjectDraft(folder);
  // Gone since the folder was looked at: the opening says so.
  return {choice.file.value_or(folder / "draft_content.json"), name, NameOfProject(folder), folder,
          choice.other.value_or(fs::path())};
}

}  // namespace

DraftListing ListDrafts(const std::vector<std::string>& arguments) {
  DraftListing listing;
  for (const std::string& argument : arguments) {
    if (argument == "-") {
      // The fields are no file, a message name, the output name "stdin", no project and no other
      // candidate. Repeated "-" arguments are all kept here.
      listing.drafts.push_back({{}, "standard input", "stdin", {}, {}});
      continue;
    }
    // A trailing separator names the folder itself.
    fs::path path = PathFromUtf8(argument);
    // "drafts/Trip/" has an empty filename and becomes "drafts/Trip". A root such as "/" is kept
    // as it is.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
      path = path.parent_path();
    std::error_code error;
    // A missing path comes back as file_type::not_found. The error code only feeds the last
    // branch's message.
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status)) {
      // A draft file named directly is read as it is.
      const fs::path folder = ProjectFolderOfDraftFile(path);
      listing.drafts.push_back({path,
                                argument,
                                folder.empty() ? Utf8FromPath(path.stem()) : NameOfProject(folder),
                                {},
                                {}});
    } else if (fs::is_directory(status)) {
      // A project folder is taken as one draft, and its subfolders are not scanned.
      if (IsProjectFolder(path)) {
        listing.drafts.push_back(ProjectInput(path, argument));
        continue;
      }
      std::vector<fs::path> projects;
      fs::directory_iterator entry(path, error);
      // A failed increment ends the loop with a partial list, which the error check below
      // discards.
      for (const fs::directory_iterator end; !error && entry != end; entry.increment(error))
        if (std::error_code ignored; entry->is_directory(ignored) && IsProjectFolder(entry->path()))
          projects.push_back(entry->path());
      if (error) {
        listing.errors.push_back(argument + ": folder cannot be listed: " + SystemErrorText(error));
        continue;
      }
      if (projects.empty()) {
        listing.errors.push_back(argument + ": folder holds no draft (" +
                                 kProjectDraftFilesLookedFor + ") and no project folder");
        continue;
      }
      // Sorting by UTF-8 file name gives the same order whatever order the directory lists them
      // in.
      std::ranges::sort(projects, [](const fs::path& a, const fs::path& b) {
        return Utf8FromPath(a.filename()) < Utf8FromPath(b.filename());
      });
      // Set for the whole listing, even when other arguments are plain files.
      listing.fromFolderOfProjects = true;
      for (const fs::path& project : projects)
        listing.drafts.push_back(ProjectInput(project, Utf8FromPath(project)));
    } else if (fs::exists(status)) {
      // The path exists but is neither a regular file nor a folder, such as a device.
      listing.errors.push_back(argument + ": not a file or folder");
    } else if (status.type() == fs::file_type::not_found) {
      listing.errors.push_back(argument + ": no such file or folder");
    } else {
      listing.errors.push_back(argument + ": cannot be opened: " + SystemErrorText(error));
    }
  }
  return listing;
}
