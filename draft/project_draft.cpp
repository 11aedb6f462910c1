/*
 * Chooses which JSON file of an editor project folder holds its draft: a root file in the folder,
 * or the main timeline's file in Timelines/<id>, whose id comes from Timelines/project.json. When
 * both exist, the root file is read only if it is strictly newer. ChoiceNote then explains that
 * choice to the user, but only when the two files differ in bytes. ProjectFolderOfDraftFile goes
 * the other way, from a draft file back to its project folder.
 */
#include "draft/project_draft.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>

#include "draft/json_member.h"
#include "platform/read_files.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

// The two lists hold the same names in opposite orders: a root folder prefers draft_content.json,
// a timeline folder draft_info.json.
constexpr std::array<const char*, 2> kRootFiles = {"draft_content.json", "draft_info.json"};
constexpr std::array<const char*, 2> kTimelineFiles = {"draft_info.json", "draft_content.json"};

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

template <std::size_t N>
std::optional<fs::path> FirstFile(const fs::path& folder, const std::array<const char*, N>& names) {
  for (const char* name : names)
    if (IsFile(folder / name)) return folder / name;
  return std::nullopt;
}

// Nothing when project.json is unreadable, its id is refused, or the timeline folder holds neither
// file.
std::optional<fs::path> TimelineFile(const fs::path& folder) {
  const std::optional<std::string> text = ReadWholeFile(folder / "Timelines" / "project.json");
  if (!text) return std::nullopt;
  const std::optional<std::string> id = MainTimelineId(*text);
  if (!id) return std::nullopt;
  return FirstFile(folder / "Timelines" / PathFromUtf8(*id), kTimelineFiles);
}

std::optional<fs::file_time_type> ModifiedTime(const fs::path& file) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(file, error);
  if (error) return std::nullopt;
  return time;
}

// Sizes are compared first, so that files of different lengths are never read; any error counts as
// a difference, which leads to a note.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const std::uintmax_t sizeA = fs::file_size(a, error);
  if (error || sizeA != fs::file_size(b, error) || error) return false;
  const FileOwner fileA = OpenForReading(a);
  const FileOwner fileB = OpenForReading(b);
  if (!fileA || !fileB) return false;
  char bufferA[1 << 14];
  char bufferB[1 << 14];
  for (;;) {
    const std::size_t readA = std::fread(bufferA, 1, sizeof bufferA, fileA.get());
    const std::size_t readB = std::fread(bufferB, 1, sizeof bufferB, fileB.get());
    if (readA != readB || std::memcmp(bufferA, bufferB, readA) != 0) return false;
    // Equal only when both files end at the same read and neither had a read error.
    if (readA == 0) return !std::ferror(fileA.get()) && !std::ferror(fileB.get());
  }
}

// A timeline file lies at Timelines/<id>/<name>, so its grandparent is the Timelines folder.
bool IsTimelineFile(const fs::path& folder, const fs::path& file) {
  return file.parent_path().parent_path() == folder / "Timelines";
}

// The generic form uses forward slashes on every platform, so notes read the same everywhere.
std::string Relative(const fs::path& folder, const fs::path& file) {
  const std::u8string text = file.lexically_relative(folder).generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::optional<std::string> MainTimelineId(std::string_view projectJson) {
  // The byte-order mark is removed here, since StringMember wants a '{' after its blanks.
  if (projectJson.starts_with("\xEF\xBB\xBF")) projectJson.remove_prefix(3);
  std::optional<std::string> id = StringMember(projectJson, "main_timeline_id");
  // One folder inside Timelines, never a path out of it.
  if (!id || id->empty() || *id == "." || *id == ".." ||
      id->find_first_of("/\\:") != std::string::npos)
    return std::nullopt;
  return id;
}

ProjectDraftChoice ChooseProjectDraft(const fs::path& folder) {
  const std::optional<fs::path> root = FirstFile(folder, kRootFiles);
  const std::optional<fs::path> timeline = TimelineFile(folder);
  // With one file found it is the choice and there is no other; with none, both are empty.
  if (!root || !timeline) return {root ? root : timeline, std::nullopt};
  const std::optional<fs::file_time_type> rootTime = ModifiedTime(*root);
  const std::optional<fs::file_time_type> timelineTime = ModifiedTime(*timeline);
  // Equal times, or a time that cannot be read, go to the timeline.
  if (rootTime && timelineTime && *rootTime > *timelineTime) return {root, timeline};
  return {timeline, root};
}

bool IsProjectFolder(const fs::path& folder) {
  return FirstFile(folder, kRootFiles) || TimelineFile(folder);
}

std::string ChoiceNote(const fs::path& folder, const ProjectDraftChoice& choice) {
  if (!choice.file || !choice.other || SameBytes(*choice.file, *choice.other)) return {};
  const std::string read = Relative(folder, *choice.file);
  const std::string left = Relative(folder, *choice.other);
  if (IsTimelineFile(folder, *choice.file))
    return "read " + read + ", the main timeline, and not " + left +
           ", which differs from it and is not newer";
  return "read " + read + ", which is newer than the main timeline " + left +
         " and differs from it";
}

fs::path ProjectFolderOfDraftFile(const fs::path& file) {
  const fs::path folder = file.parent_path();
  // Only a file named like a root file has a project folder; any other name gives an empty path.
  if (std::ranges::none_of(kRootFiles, [&](const char* name) { return file.filename() == name; }))
    return {};
  const fs::path timelines = folder.parent_path();
  // A draft_info.json inside Timelines/<id> is a timeline file when project.json sits beside it,
  // and its project folder lies two levels up.
  if (!folder.empty() && timelines.filename() == "Timelines" && IsFile(timelines / "project.json"))
    return timelines.parent_path();
  return folder;
}
