/*
 * Table-driven tests of how a project folder's draft file is chosen: a root draft_content.json or
 * draft_info.json, or the file in the Timelines folder named by main_timeline_id in
 * Timelines/project.json. Each row writes files with set write times into a scratch folder. It
 * then calls ChooseProjectDraft and compares the chosen and unread candidates, as paths relative
 * to the folder, and the result of IsProjectFolder. Further tests cover reading the main timeline
 * id, the note that describes a choice, and finding the project folder from a draft file.
 */
#include "draft/project_draft.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// One table row, whose files are written before project.json.
struct ChoiceRow {
  const char* name;
  std::vector<const char*> files;  // "path" or "path@age": older by `age` minutes
  const char* projectJson;         // Timelines/project.json, or null for none
  const char* chosen;              // relative to the project folder, or null for none
  const char* other;               // the candidate not read, or null
};

class DraftChoiceFor : public testing::TestWithParam<ChoiceRow> {
 protected:
  ScratchDirectory dir_;
  // The project sits one level below the scratch directory, so nothing exists there until Put
  // creates its parent folders.
  fs::path folder_ = fs::path(dir_.File("project"));

  void Put(const std::string& entry, const std::string& bytes) {
    // Without '@' the find gives npos, so substr keeps the whole entry as the path and the age is
    // zero.
    const std::size_t at = entry.find('@');
    const fs::path file = folder_ / fs::path(entry.substr(0, at));
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    // Every file an hour old, less its age in minutes.
    const int age = at == std::string::npos ? 0 : std::stoi(entry.substr(at + 1));
    // For example "draft_content.json@5" gets a time 65 minutes ago, five minutes before a plain
    // entry at 60, so it counts as older.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(60 + age));
  }
};

TEST_P(DraftChoiceFor, Row) {
  // Each entry is written as its own contents, so no two candidates hold the same bytes.
  for (const char* file : GetParam().files) Put(file, file);
  if (GetParam().projectJson) Put("Timelines/project.json", GetParam().projectJson);
  const ProjectDraftChoice choice = ChooseProjectDraft(folder_);
  // An absent file maps to "(none)" and a present one to a forward-slash path relative to the
  // project folder, so rows compare as plain strings.
  const auto relative = [&](const std::optional<fs::path>& file) {
    return file ? file->lexically_relative(folder_).generic_string() : "(none)";
  };
  EXPECT_EQ(relative(choice.file), GetParam().chosen ? GetParam().chosen : "(none)");
  EXPECT_EQ(relative(choice.other), GetParam().other ? GetParam().other : "(none)");
  // A folder counts as a project exactly when some draft is chosen.
  EXPECT_EQ(IsProjectFolder(folder_), GetParam().chosen != nullptr);
}

// Main timeline T1 alongside a second timeline T2, so rows can check that only the main timeline's
// folder is read.
constexpr const char* kMain = R"({"main_timeline_id":"T1","timelines":[{"id":"T1"},{"id":"T2"}]})";

// The rows fix the order: root content before root info, main timeline info before its content,
// and the main timeline before a root file unless the root file is newer, in which case the main
// timeline becomes the unread other; a non-string id, or no file in the named timeline, falls back
// to the root.
INSTANTIATE_TEST_SUITE_P(
    Table, DraftChoiceFor,
    testing::Values(
        ChoiceRow{"AnOlderEditorsRootFile",
                  {"draft_content.json"},
                  nullptr,
                  "draft_content.json",
                  nullptr},
        ChoiceRow{"TheRootsContentBeforeItsInfo",
                  {"draft_info.json", "draft_content.json"},
                  nullptr,
                  "draft_content.json",
                  nullptr},
        ChoiceRow{"TheMainTimelineAlone",
                  {"Timelines/T1/draft_info.json"},
                  kMain,
                  "Timelines/T1/draft_info.json",
                  nullptr},
        ChoiceRow{"TheMainTimelinesContentWhenItHasNoInfo",
                  {"Timelines/T1/draft_content.json", "Timelines/T2/draft_info.json"},
                  kMain,
                  "Timelines/T1/draft_content.json",
                  nullptr},
        ChoiceRow{"TheMainTimelineOverAnOlderRootFile",
                  {"draft_content.json@5", "Timelines/T1/draft_info.json"},
                  kMain,
                  "Timelines/T1/draft_info.json",
                  "draft_content.json"},
        ChoiceRow{"TheMainTimelineOverARootFileOfTheSameTime",
                  {"draft_info.json", "Timelines/T1/draft_info.json"},
                  kMain,
                  "Timelines/T1/draft_info.json",
                  "draft_info.json"},
        ChoiceRow{"ARootFileNewerThanTheMainTimeline",
                  {"draft_content.json", "Timelines/T1/draft_info.json@5"},
                  kMain,
                  "draft_content.json",
                  "Timelines/T1/draft_info.json"},
        ChoiceRow{"TheRootFileWhenTheMainTimelineHasNoFile",
                  {"draft_content.json", "Timelines/T2/draft_info.json"},
                  kMain,
                  "draft_content.json",
                  nullptr},
        ChoiceRow{"TheRootFileWhenProjectJsonNamesNoTimeline",
                  {"draft_content.json", "Timelines/T1/draft_info.json"},
                  R"({"main_timeline_id":1})",
                  "draft_content.json",
                  nullptr},
        ChoiceRow{"NothingButAFolderInsideTimelines",
                  {"Timelines/draft_info.json"},
                  R"({"main_timeline_id":"."})",
                  nullptr,
                  nullptr},
        ChoiceRow{
            "NothingInAFolderWithoutDrafts", {"draft_meta_info.json"}, kMain, nullptr, nullptr}),
    RowName<ChoiceRow>);

TEST(MainTimelineId, IsOneFolderInsideTimelines) {
  // A leading UTF-8 byte order mark is skipped before the JSON is parsed.
  EXPECT_EQ(MainTimelineId("\xEF\xBB\xBF{\"main_timeline_id\":\"A-1\"}"), "A-1");
  // An empty id, one with a slash, backslash or colon, a null id, and text that is not JSON each
  // give no id.
  for (const char* json : {R"({"main_timeline_id":""})", R"({"main_timeline_id":"a/b"})",
                           R"({"main_timeline_id":"..\\x"})", R"({"main_timeline_id":"C:x"})",
                           R"({"main_timeline_id":null})", "not json"})
    EXPECT_EQ(MainTimelineId(json), std::nullopt) << json;
}

TEST(ChoiceNote, NamesTheFileReadOnlyWhenTheCandidatesDiffer) {
  ScratchDirectory dir;
  const fs::path folder = fs::path(dir.File("p"));
  fs::create_directories(folder / "Timelines" / "T1");
  const fs::path root = folder / "draft_content.json";
  const fs::path timeline = folder / "Timelines" / "T1" / "draft_info.json";
  std::ofstream(root, std::ios::binary) << "{}";
  std::ofstream(timeline, std::ios::binary) << "{}";
  // Identical bytes give an empty note.
  EXPECT_EQ(ChoiceNote(folder, {timeline, root}), "");
  // Rewriting the root with different bytes makes the candidates differ, so the note names both
  // files, worded by which one of the pair comes first.
  std::ofstream(root, std::ios::binary) << "{ }";
  EXPECT_EQ(ChoiceNote(folder, {timeline, root}),
            "read Timelines/T1/draft_info.json, the main timeline, and not draft_content.json, "
            "which differs from it and is not newer");
  EXPECT_EQ(ChoiceNote(folder, {root, timeline}),
            "read draft_content.json, which is newer than the main timeline "
            "Timelines/T1/draft_info.json and differs from it");
  // With no other candidate there is nothing to note.
  EXPECT_EQ(ChoiceNote(folder, {root, std::nullopt}), "");
}

TEST(ProjectFolderOfDraftFile, IsTheProjectOfATimelinesFile) {
  ScratchDirectory dir;
  const fs::path folder = fs::path(dir.File("p"));
  fs::create_directories(folder / "Timelines" / "T1");
  std::ofstream(folder / "Timelines" / "project.json") << "{}";
  // A timelines file maps to the folder above Timelines, where project.json sits; a root draft
  // file maps to its own folder, and any other name to an empty path.
  EXPECT_EQ(ProjectFolderOfDraftFile(folder / "Timelines" / "T1" / "draft_info.json"), folder);
  EXPECT_EQ(ProjectFolderOfDraftFile(folder / "draft_content.json"), folder);
  EXPECT_EQ(ProjectFolderOfDraftFile(folder / "clip.json"), fs::path());
}

}  // namespace
