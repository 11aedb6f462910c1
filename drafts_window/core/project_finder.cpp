/*
 * Finds draft projects by reading only. DraftsFolders gathers the editor's drafts folders, the
 * custom ones its globalSetting names, and the user's added ones. ProjectsOfDraftsFolder reads a
 * folder's root list and then scans its sub-folders, and ProjectOfGiven turns one given path into
 * a project. FindProjects runs these in that order and drops repeats by Identity text, so the
 * first place a project is reached from decides its origin.
 */
#include "drafts_window/core/project_finder.h"

#include <algorithm>
#include <set>
#include <string>

#include "draft/root_meta.h"
#include "drafts_window/core/added_folders.h"
#include "drafts_window/core/ini_text.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// Tried in this order, so a folder holding both files uses draft_content.json.
constexpr const char* kDraftFiles[] = {"draft_content.json", "draft_info.json"};
// The newer name first: an editor that wrote both keeps only the newer one current.
constexpr const char* kRootLists[] = {"root_meta_info.json", "root_draft_meta_info.json"};

std::optional<fs::path> DraftFileOf(const FileSystem& files, const fs::path& folder) {
  for (const char* name : kDraftFiles)
    if (files.IsFile(folder / name)) return folder / name;
  return std::nullopt;
}

bool IsDraftFileName(const fs::path& file) {
  return std::ranges::any_of(kDraftFiles,
                             [&](const char* name) { return file.filename() == name; });
}

// The editor rewrites its lists while it runs: a file there that cannot be read or parsed is read
// once more after a pause.
template <typename Parse>
auto ReadTwice(const FileSystem& files, const fs::path& file, Parse parse)
    -> decltype(parse(std::string_view())) {
  // A missing file is not retried and yields the empty result.
  if (!files.IsFile(file)) return {};
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt != 0) files.PauseBeforeRetry();
    if (const std::optional<std::string> text = files.Read(file))
      if (auto parsed = parse(*text)) return parsed;
  }
  return {};
}

// tm_draft_modified in seconds, whatever unit the editor wrote: any time after 1973 exceeds 1e14
// in microseconds and 1e11 in milliseconds, and no time before 5138 reaches 1e11 in seconds.
std::optional<std::int64_t> SecondsOf(std::optional<std::int64_t> modified) {
  // Zero or negative means no time was written.
  if (!modified || *modified <= 0) return std::nullopt;
  // For example, 1,700,000,000,000,000 is taken as microseconds and gives 1,700,000,000. The value
  // 1,700,000,000,000 is taken as milliseconds and gives the same.
  if (*modified > 100'000'000'000'000) return *modified / 1'000'000;
  if (*modified > 100'000'000'000) return *modified / 1'000;
  return *modified;
}

// The last name of a path as the editor wrote it, with either separator.
std::string_view LastName(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  // Trailing separators are trimmed first, so "C:\drafts\A\" gives "A".
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

Project ProjectOf(const FileSystem& files, const fs::path& folder, const fs::path& draftFile,
                  const ProjectMeta& meta, ProjectOrigin origin) {
  Project project;
  project.name = meta.name.empty() ? Utf8FromPath(folder.filename()) : meta.name;
  project.folder = folder;
  project.draftFile = draftFile;
  project.durationMicroseconds = meta.duration;
  project.modifiedSeconds = SecondsOf(meta.modified);
  // When the meta has no usable time, the draft file's own write time is used.
  if (!project.modifiedSeconds) project.modifiedSeconds = files.ModifiedTime(draftFile);
  if (!meta.cover.empty()) project.cover = PathFromUtf8(meta.cover);
  project.origin = origin;
  return project;
}

// A project folder's own record of itself; a missing or broken one only costs the extras.
ProjectMeta OwnMeta(const FileSystem& files, const fs::path& folder) {
  // Read only once, without ReadTwice, since a failure here costs just name, duration, time and
  // cover.
  if (const std::optional<std::string> text = files.Read(folder / "draft_meta_info.json"))
    if (std::optional<ProjectMeta> meta = ReadProjectMeta(*text)) return *std::move(meta);
  return {};
}

std::optional<std::vector<ProjectMeta>> RootList(const FileSystem& files, const fs::path& folder) {
  // The first list that reads and parses wins. The older name is tried only when the newer one is
  // missing or still broken after two reads.
  for (const char* name : kRootLists)
    if (auto list = ReadTwice(files, folder / name, ReadRootMeta)) return list;
  return std::nullopt;
}

// A folder the root list names: where it says, or, when the drafts folder was moved or copied,
// the folder of the same name here.
std::optional<fs::path> ListedFolder(const FileSystem& files, const fs::path& draftsFolder,
                                     const std::string& listed) {
  if (listed.empty()) return std::nullopt;
  if (const fs::path folder = PathFromUtf8(listed); files.IsFolder(folder)) return folder;
  const std::string_view name = LastName(listed);
  // "." and ".." are refused, so the fallback path stays inside the drafts folder.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  if (const fs::path folder = draftsFolder / PathFromUtf8(name); files.IsFolder(folder))
    return folder;
  return std::nullopt;
}

std::vector<fs::path> SortedSubFolders(const FileSystem& files, const fs::path& folder) {
  std::vector<fs::path> folders = files.SubFolders(folder);
  // Sorting by the UTF-8 folder name gives one order whatever order the system lists in.
  std::ranges::sort(folders, {},
                    [](const fs::path& path) { return Utf8FromPath(path.filename()); });
  return folders;
}

}  // namespace

std::vector<DraftsFolder> DraftsFolders(const FileSystem& files, const ProjectPlaces& places) {
  std::vector<DraftsFolder> folders;
  std::set<std::string> seen;
  const auto add = [&](const fs::path& path, ProjectOrigin origin) {
    // Identity makes one folder reached by two spellings count once. A path that is not a folder
    // is dropped without notice.
    if (files.IsFolder(path) && seen.insert(files.Identity(path)).second)
      folders.push_back({path, origin});
  };
  if (!places.localAppData.empty()) {
    // Every sub-folder of LOCALAPPDATA is tried as an editor, and all standard drafts folders are
    // added before any custom one.
    const std::vector<fs::path> editors = SortedSubFolders(files, places.localAppData);
    for (const fs::path& editor : editors)
      add(editor / "User Data" / "Projects" / "com.lveditor.draft", ProjectOrigin::kEditor);
    for (const fs::path& editor : editors) {
      const std::optional<std::string> custom =
          ReadTwice(files, editor / "User Data" / "Config" / "globalSetting",
                    [](std::string_view text) -> std::optional<std::string> {
                      // An empty file may be one the editor is rewriting; read it again.
                      if (text.empty()) return std::nullopt;
                      // A file lacking the key gives the empty text. That is a successful parse,
                      // so there is no retry, and nothing is added.
                      return IniValue(text, "General", "currentCustomDraftPath").value_or("");
                    });
      if (custom && !custom->empty()) add(PathFromUtf8(*custom), ProjectOrigin::kCustom);
    }
  }
  // Added folders come last, so a folder that is also found as an editor folder keeps its earlier
  // origin.
  if (!places.appData.empty())
    for (const fs::path& folder : ReadAddedFolders(files, places.appData))
      add(folder, ProjectOrigin::kAdded);
  return folders;
}

std::vector<Project> ProjectsOfDraftsFolder(const FileSystem& files, const DraftsFolder& folder) {
  std::vector<Project> projects;
  // This set spans both passes, so a folder the root list names is not added again by the scan.
  std::set<std::string> seen;
  if (const std::optional<std::vector<ProjectMeta>> list = RootList(files, folder.path)) {
    for (const ProjectMeta& meta : *list) {
      const std::optional<fs::path> projectFolder = ListedFolder(files, folder.path, meta.folder);
      if (!projectFolder) continue;
      std::optional<fs::path> draftFile = DraftFileOf(files, *projectFolder);
      // When the folder holds neither known draft file name, the list's own draftFile path is used
      // if it is a file.
      if (!draftFile && !meta.draftFile.empty() && files.IsFile(PathFromUtf8(meta.draftFile)))
        draftFile = PathFromUtf8(meta.draftFile);
      if (!draftFile || !seen.insert(files.Identity(*projectFolder)).second) continue;
      projects.push_back(ProjectOf(files, *projectFolder, *draftFile, meta, folder.origin));
    }
  }
  // Whatever the list lacks (or all, when there is none) from the folders themselves.
  for (const fs::path& projectFolder : SortedSubFolders(files, folder.path)) {
    const std::optional<fs::path> draftFile = DraftFileOf(files, projectFolder);
    if (!draftFile || !seen.insert(files.Identity(projectFolder)).second) continue;
    projects.push_back(
        ProjectOf(files, projectFolder, *draftFile, OwnMeta(files, projectFolder), folder.origin));
  }
  return projects;
}

std::optional<Project> ProjectOfGiven(const FileSystem& files, const fs::path& given) {
  fs::path path = given;
  // A path ending in a separator, such as "C:\p\A\", has no filename and is trimmed to its parent.
  // A root is left as it is.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path())
    path = path.parent_path();
  if (files.IsFile(path)) {
    const fs::path folder = path.parent_path();
    // A file named like a draft reads its folder's meta. Any other file, or a bare draft name with
    // no folder part, becomes a project named by its stem, so notes.json is named "notes".
    if (IsDraftFileName(path) && !folder.empty())
      return ProjectOf(files, folder, path, OwnMeta(files, folder), ProjectOrigin::kGiven);
    ProjectMeta meta;
    meta.name = Utf8FromPath(path.stem());
    return ProjectOf(files, folder, path, meta, ProjectOrigin::kGiven);
  }
  if (!files.IsFolder(path)) return std::nullopt;
  const std::optional<fs::path> draftFile = DraftFileOf(files, path);
  if (!draftFile) return std::nullopt;
  return ProjectOf(files, path, *draftFile, OwnMeta(files, path), ProjectOrigin::kGiven);
}

ProjectSearch FindProjects(const FileSystem& files, const ProjectPlaces& places) {
  ProjectSearch search;
  search.folders = DraftsFolders(files, places);
  std::set<std::string> seen;
  // This set spans every drafts folder and every given path, apart from each folder's own set.
  const auto add = [&](Project project, const fs::path& key) {
    if (seen.insert(files.Identity(key)).second) search.projects.push_back(std::move(project));
  };
  for (const DraftsFolder& folder : search.folders)
    for (Project& project : ProjectsOfDraftsFolder(files, folder)) {
      const fs::path key = project.folder;
      add(std::move(project), key);
    }
  for (const fs::path& given : places.given) {
    std::optional<Project> project = ProjectOfGiven(files, given);
    if (!project) {
      search.givenWithoutDraft.push_back(given);
      continue;
    }
    // A lone draft file is itself; a project's draft file stands for its folder.
    const fs::path key = IsDraftFileName(project->draftFile) ? project->folder : project->draftFile;
    add(*std::move(project), key);
  }
  return search;
}

DroppedKind KindOfDropped(const FileSystem& files, const fs::path& path) {
  if (files.IsFile(path)) return DroppedKind::kProject;
  if (!files.IsFolder(path)) return DroppedKind::kNothing;
  // A folder without its own draft file is taken as a drafts folder. Any existing file counts as a
  // project.
  return DraftFileOf(files, path) ? DroppedKind::kProject : DroppedKind::kDraftsFolder;
}
