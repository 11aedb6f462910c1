/*
 * Checks FindProjects, which gathers the projects the drafts window shows from the editor's
 * project folders under local app data, the custom folder named in the editor's global setting,
 * the remembered added folders, and paths given directly. Each project carries its origin, and one
 * reached several ways is shown once: the editor's folders win over the custom one, the custom one
 * over an added folder, and the editor's over a given path. Every read goes through a FileSystem,
 * so RewrittenFiles can make reads fail as during the editor's rewrite and count the pauses before
 * retries.
 */
#include "drafts_window/core/project_finder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "drafts_window/core/added_folders.h"
#include "tests/drafts_core/fixture_tree.h"
#include "tests/unit/row_name.h"

namespace {

namespace fs = std::filesystem;

// These are paths relative to the fixture root. Under local app data stand the two editions'
// project folders and the global setting that names a custom folder; under roaming app data stands
// the list of added folders. kDraft is a draft with no texts and no tracks.
const std::string kEditor = "local/Editor/User Data/Projects/com.lveditor.draft";
const std::string kEditorPro = "local/EditorPro/User Data/Projects/com.lveditor.draft";
const std::string kSetting = "local/Editor/User Data/Config/globalSetting";
const std::string kAddedList = "roaming/Quillmere/drafts.ini";
const std::string kDraft = R"({"materials":{"texts":[]},"tracks":[]})";

// A project folder with its draft, and its own record when a name is given.
TreeFiles ProjectFolder(const std::string& folder, const std::string& ownName = "",
                        const char* draftName = "draft_content.json") {
  // The draft file may also be named draft_info.json; the own record, draft_meta_info.json, holds
  // only a name.
  TreeFiles files{{folder + "/" + draftName, kDraft}};
  if (!ownName.empty())
    files.push_back({folder + "/draft_meta_info.json", R"({"draft_name":")" + ownName + "\"}"});
  return files;
}

// A root list naming folders (absolute, "{root}" for the fixture) by name.
std::string RootList(const std::vector<std::pair<std::string, std::string>>& projects) {
  // Names and folders go into the JSON unescaped, so a Windows path must come with its backslashes
  // already doubled, as in the row for a moved folder. Every project gets a duration of 1000000.
  std::string text = R"({"all_draft_store":[)";
  for (std::size_t i = 0; i < projects.size(); ++i)
    text += std::string(i ? "," : "") + R"({"draft_name":")" + projects[i].first +
            R"(","draft_fold_path":")" + projects[i].second + R"(","tm_duration":1000000})";
  return text + "]}";
}

std::string OriginName(ProjectOrigin origin) {
  switch (origin) {
    case ProjectOrigin::kEditor:
      return "editor";
    case ProjectOrigin::kCustom:
      return "custom";
    case ProjectOrigin::kAdded:
      return "added";
    case ProjectOrigin::kGiven:
      return "given";
  }
  // Reached only for a value outside the four named origins.
  return "?";
}

// Projects as "name (origin)", joined by ", ".
std::string Summary(const std::vector<Project>& projects) {
  std::string out;
  for (const Project& project : projects)
    out += (out.empty() ? "" : ", ") + project.name + " (" + OriginName(project.origin) + ")";
  return out;
}

ProjectPlaces PlacesIn(const FixtureTree& tree, const std::vector<std::string>& given = {}) {
  // The fixture's local and roaming folders stand for the two app data folders, and given paths
  // are made absolute under the fixture root.
  ProjectPlaces places{tree.Path("local"), tree.Path("roaming"), {}};
  for (const std::string& path : given) places.given.push_back(tree.Path(path));
  return places;
}

struct FindingRow {
  const char* name;
  TreeFiles files;
  std::vector<std::string> given;
  std::string projects;
};

class FindingProjectsGives : public testing::TestWithParam<FindingRow> {};

// Each row writes its files into a fresh tree and compares the summary of what is found.
TEST_P(FindingProjectsGives, Row) {
  const FixtureTree tree;
  tree.Write(GetParam().files);
  const ProjectSearch search = FindProjects(LocalFileSystem(), PlacesIn(tree, GetParam().given));
  EXPECT_EQ(Summary(search.projects), GetParam().projects);
  // Every given path in the table holds a draft, so none may be reported as lacking one.
  EXPECT_TRUE(search.givenWithoutDraft.empty());
}

// A root list naming the editor's folders A and B under list names, in that order.
const std::string kListedAB =
    RootList({{"Listed A", "{root}/" + kEditor + "/A"}, {"Listed B", "{root}/" + kEditor + "/B"}});

// The rows show that a root list sets names and order, even over a project's own record. Listed
// folders that are gone are dropped, and unlisted ones holding a draft are added under their own
// names. Without a readable list, folders holding a draft come in folder-name order, named by
// their record or else their folder. The older root_draft_meta_info.json stands in for a missing
// list, and a listed path from elsewhere is matched by its last folder name. A project reached
// twice, through a list, a trailing slash, the custom or an added folder, a case difference or a
// given path, is shown once.
INSTANTIATE_TEST_SUITE_P(
    Table, FindingProjectsGives,
    testing::Values(
        FindingRow{"RootListNamesTheProjectsInItsOrder",
                   ProjectFolder(kEditor + "/B") + ProjectFolder(kEditor + "/A", "Own A") +
                       TreeFiles{{kEditor + "/root_meta_info.json", kListedAB}},
                   {},
                   "Listed A (editor), Listed B (editor)"},
        FindingRow{"StaleRootListLosesGoneFoldersAndGainsUnlistedOnes",
                   ProjectFolder(kEditor + "/A") + ProjectFolder(kEditor + "/C", "Own C") +
                       TreeFiles{{kEditor + "/root_meta_info.json",
                                  RootList({{"Gone", "{root}/" + kEditor + "/Gone"},
                                            {"Listed A", "{root}/" + kEditor + "/A"}})}},
                   {},
                   "Listed A (editor), Own C (editor)"},
        FindingRow{"MissingRootListGivesTheFoldersThatHoldADraft",
                   ProjectFolder(kEditor + "/B") + ProjectFolder(kEditor + "/A", "Own A") +
                       ProjectFolder(kEditor + "/D", "", "draft_info.json") +
                       TreeFiles{{kEditor + "/Empty/readme.txt", "x"}},
                   {},
                   "Own A (editor), B (editor), D (editor)"},
        FindingRow{"UnreadableRootListGivesTheFolders",
                   ProjectFolder(kEditor + "/A", "Own A") + ProjectFolder(kEditor + "/B") +
                       TreeFiles{{kEditor + "/root_meta_info.json", kListedAB.substr(0, 40)}},
                   {},
                   "Own A (editor), B (editor)"},
        FindingRow{"OlderRootListReadWhereTheNewerIsMissing",
                   ProjectFolder(kEditor + "/A") + ProjectFolder(kEditor + "/B") +
                       TreeFiles{{kEditor + "/root_draft_meta_info.json", kListedAB}},
                   {},
                   "Listed A (editor), Listed B (editor)"},
        FindingRow{"RootListOfAMovedFolderMatchedByFolderName",
                   ProjectFolder(kEditor + "/A") +
                       TreeFiles{{kEditor + "/root_meta_info.json",
                                  RootList({{"Listed A", "X:\\\\Old place\\\\A"}})}},
                   {},
                   "Listed A (editor)"},
        FindingRow{"RootListNamingAFolderTwiceShowsItOnce",
                   ProjectFolder(kEditor + "/A") +
                       TreeFiles{{kEditor + "/root_meta_info.json",
                                  RootList({{"Listed A", "{root}/" + kEditor + "/A"},
                                            {"Again A", "{root}/" + kEditor + "/A/"}})}},
                   {},
                   "Listed A (editor)"},
        FindingRow{"CustomFolderNamedInGlobalSetting",
                   ProjectFolder(kEditor + "/A") +
                       ProjectFolder("moved/\xE9\xA1\xB9\xE7\x9B\xAE K") +
                       TreeFiles{{kSetting,
                                  "[Other]\ncurrentCustomDraftPath=nowhere\n\n"
                                  "[General]\r\nlanguage=zh\r\n"
                                  "currentCustomDraftPath={root}/moved\r\n"}},
                   {},
                   "A (editor), \xE9\xA1\xB9\xE7\x9B\xAE K (custom)"},
        FindingRow{"GlobalSettingWithoutACustomFolderAddsNothing",
                   ProjectFolder(kEditor + "/A") + ProjectFolder("moved/K") +
                       TreeFiles{{kSetting, "[General]\ncurrentCustomDraftPath=\n"}},
                   {},
                   "A (editor)"},
        FindingRow{"CustomFolderThatIsTheEditorsOwnShownOnce",
                   ProjectFolder(kEditor + "/A") +
                       TreeFiles{{kSetting,
                                  "[General]\ncurrentCustomDraftPath={root}/" + kEditor + "/\n"}},
                   {},
                   "A (editor)"},
        FindingRow{"ProjectListedByOneFolderAndHeldByAnotherShownOnce",
                   ProjectFolder(kEditor + "/A") + ProjectFolder("moved/K") +
                       TreeFiles{{kEditor + "/root_meta_info.json",
                                  RootList({{"Listed K", "{root}/moved/K"},
                                            {"Listed A", "{root}/" + kEditor + "/A"}})},
                                 {kSetting, "[General]\ncurrentCustomDraftPath={root}/moved\n"}},
                   {},
                   "Listed K (editor), Listed A (editor)"},
        FindingRow{"BothEditionsFolders",
                   ProjectFolder(kEditor + "/A") + ProjectFolder(kEditorPro + "/P"),
                   {},
                   "A (editor), P (editor)"},
        FindingRow{"AddedFoldersRemembered",
                   ProjectFolder("mine/M") + ProjectFolder("theirs/T") +
                       TreeFiles{{kAddedList,
                                  "[Folders]\nFolder1={root}/mine\nFolder2=\"{root}/theirs\"\n"}},
                   {},
                   "M (added), T (added)"},
        FindingRow{"AddedFolderThatIsTheCustomOneShownOnce",
                   ProjectFolder("moved/K") +
                       TreeFiles{{kSetting, "[General]\ncurrentCustomDraftPath={root}/moved\n"},
                                 {kAddedList, "[Folders]\nFolder1={root}/moved/../moved\n"}},
                   {},
                   "K (custom)"},
        // Where names ignore case (on Windows; elsewhere there is no such folder).
        FindingRow{"AddedFolderNamedInAnotherCaseShownOnce",
                   ProjectFolder("moved/K") +
                       TreeFiles{{kSetting, "[General]\ncurrentCustomDraftPath={root}/moved\n"},
                                 {kAddedList, "[Folders]\nFolder1={root}/MOVED\n"}},
                   {},
                   "K (custom)"},
        FindingRow{"GivenProjectFolderAndDraftFileShownOnTheirOwn",
                   ProjectFolder(kEditor + "/A") + ProjectFolder("loose/G", "Own G") +
                       TreeFiles{{"loose/clip.json", kDraft}},
                   {"loose/G", "loose/clip.json"},
                   "A (editor), Own G (given), clip (given)"},
        FindingRow{"GivenDraftFileOfAListedProjectShownOnce",
                   ProjectFolder(kEditor + "/A"),
                   {kEditor + "/A/draft_content.json", kEditor + "/A/"},
                   "A (editor)"}),
    RowName<FindingRow>);

// A listed project takes its duration, date and cover from the list and its draft file from its
// folder, while an unlisted one falls back to its own record. The list's date 1600000000123456
// gives 1600000000 seconds, dropping the fraction, while the record's 1700000000 stays as it is.
TEST(FindingProjects, TakesTheListsFiguresAndElseTheProjectsOwn) {
  const FixtureTree tree;
  tree.Write(
      ProjectFolder(kEditor + "/A") + ProjectFolder(kEditor + "/B") +
      TreeFiles{
          {kEditor + "/B/draft_meta_info.json", R"({"draft_name":"Own B","tm_duration":61500000,)"
                                                R"("tm_draft_modified":1700000000})"},
          {kEditor + "/root_meta_info.json",
           R"({"all_draft_store":[{"draft_name":"A","draft_fold_path":"{root}/)" + kEditor +
               R"(/A","tm_duration":2000000,"tm_draft_modified":1600000000123456,)"
               R"("draft_cover":"{root}/cover.jpg"}]})"}});
  const std::vector<Project> projects = FindProjects(LocalFileSystem(), PlacesIn(tree)).projects;
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].durationMicroseconds, 2000000);
  EXPECT_EQ(projects[0].modifiedSeconds, 1600000000);  // written in microseconds
  // The list's cover "{root}/cover.jpg" becomes a path under the fixture.
  EXPECT_EQ(projects[0].cover, tree.Path("cover.jpg"));
  EXPECT_EQ(projects[0].draftFile, tree.Path(kEditor + "/A/draft_content.json"));
  EXPECT_EQ(projects[1].name, "Own B");
  EXPECT_EQ(projects[1].durationMicroseconds, 61500000);
  EXPECT_EQ(projects[1].modifiedSeconds, 1700000000);
}

TEST(FindingProjects, DatesAProjectWithoutARecordByItsDraftFile) {
  const FixtureTree tree;
  tree.Write(ProjectFolder(kEditor + "/A"));
  // Without a list or a record, the date is the draft file's last write time in whole seconds
  // since the Unix epoch, and the duration is absent.
  const auto written = fs::last_write_time(tree.Path(kEditor + "/A/draft_content.json"));
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::file_clock::to_sys(written).time_since_epoch())
                                   .count();
  const std::vector<Project> projects = FindProjects(LocalFileSystem(), PlacesIn(tree)).projects;
  ASSERT_EQ(projects.size(), 1u);
  EXPECT_EQ(projects[0].modifiedSeconds, seconds);
  EXPECT_FALSE(projects[0].durationMicroseconds);
}

// Given paths that hold no draft, here a plain folder and a missing path, are reported in the
// order given, while the given project is still found.
TEST(FindingProjects, NamesGivenPathsThatHoldNoDraft) {
  const FixtureTree tree;
  tree.Write(ProjectFolder("loose/G") + TreeFiles{{"plain/readme.txt", "x"}});
  const ProjectSearch search =
      FindProjects(LocalFileSystem(), PlacesIn(tree, {"plain", "missing", "loose/G"}));
  EXPECT_EQ(Summary(search.projects), "G (given)");
  EXPECT_EQ(search.givenWithoutDraft,
            (std::vector<fs::path>{tree.Path("plain"), tree.Path("missing")}));
}

TEST(FindingProjects, LooksNowhereWithoutItsPlaces) {
  // With no app data folders and nothing given, no folder is searched and nothing is found.
  EXPECT_TRUE(FindProjects(LocalFileSystem(), {}).projects.empty());
  EXPECT_TRUE(DraftsFolders(LocalFileSystem(), {}).empty());
}

// The machine's files, except that the first reads of the named files give what a read in the
// middle of the editor's rewrite gives.
class RewrittenFiles : public FileSystem {
 public:
  // files are the paths whose reads fail, and failedReads is how many of each such file's first
  // reads fail.
  RewrittenFiles(std::set<fs::path> files, int failedReads)
      : files_(std::move(files)), failedReads_(failedReads) {}

  bool IsFile(const fs::path& path) const override { return local_.IsFile(path); }
  bool IsFolder(const fs::path& path) const override { return local_.IsFolder(path); }
  std::vector<fs::path> SubFolders(const fs::path& folder) const override {
    return local_.SubFolders(folder);
  }
  std::optional<std::string> Read(const fs::path& file) const override {
    // The count before this read is compared and then raised, so reads_ holds this read's number,
    // counting from 1. With failedReads_ of 2, read 1 gives nothing, read 2 gives the first 10
    // bytes, a cut text, and read 3 gives the whole file.
    if (files_.contains(file) && reads_[file]++ < failedReads_) {
      if (reads_[file] % 2) return std::nullopt;
      return local_.Read(file)->substr(0, 10);
    }
    return local_.Read(file);
  }
  std::optional<std::int64_t> ModifiedTime(const fs::path& path) const override {
    return local_.ModifiedTime(path);
  }
  bool MakeFolders(const fs::path& folder) const override { return local_.MakeFolders(folder); }
  std::string WriteAtomically(const fs::path& file, std::string_view bytes) const override {
    return local_.WriteAtomically(file, bytes);
  }
  // This only counts, so the test waits for nothing and can check how many retries were made.
  void PauseBeforeRetry() const override { ++pauses; }
  std::string Identity(const fs::path& path) const override { return local_.Identity(path); }

  // Mutable because PauseBeforeRetry is const.
  mutable int pauses = 0;

 private:
  const FileSystem& local_ = LocalFileSystem();
  std::set<fs::path> files_;
  int failedReads_;
  // The reads so far of each named file; mutable because Read is const.
  mutable std::map<fs::path, int> reads_;
};

TEST(FindingProjects, ReadsAListOnceMoreAfterAPauseWhenTheFirstReadFails) {
  const FixtureTree tree;
  tree.Write(ProjectFolder(kEditor + "/A") + ProjectFolder("moved/K") +
             TreeFiles{{kEditor + "/root_meta_info.json",
                        RootList({{"Listed A", "{root}/" + kEditor + "/A"}})},
                       {kSetting, "[General]\ncurrentCustomDraftPath={root}/moved\n"}});
  // The list and the setting each fail once, so each is read again after one pause and both are
  // used, which makes two pauses in all.
  const RewrittenFiles once({tree.Path(kEditor + "/root_meta_info.json"), tree.Path(kSetting)}, 1);
  EXPECT_EQ(Summary(FindProjects(once, PlacesIn(tree)).projects), "Listed A (editor), K (custom)");
  EXPECT_EQ(once.pauses, 2);

  // Cut short twice: the folders themselves.
  const RewrittenFiles twice({tree.Path(kEditor + "/root_meta_info.json")}, 2);
  // The second read is cut short and no third read is made, so the list is dropped and the folders
  // are named by themselves; the setting, whose reads do not fail, still gives the custom folder.
  EXPECT_EQ(Summary(FindProjects(twice, PlacesIn(tree)).projects), "A (editor), K (custom)");
  // One pause only: after the second failed read no further pause is made.
  EXPECT_EQ(twice.pauses, 1);
}

TEST(FindingProjects, NeverWritesIntoTheEditorsFolders) {
  const FixtureTree tree;
  tree.Write(ProjectFolder(kEditor + "/A") + ProjectFolder("moved/K") +
             TreeFiles{{kEditor + "/root_meta_info.json", kListedAB},
                       {kSetting, "[General]\ncurrentCustomDraftPath={root}/moved\n"}});
  const std::string editor = tree.Snapshot("local");
  const std::string moved = tree.Snapshot("moved");
  // Giving an editor folder, and adding and forgetting the custom folder, change nothing below
  // local or moved; the snapshots compare every file's bytes.
  FindProjects(LocalFileSystem(), PlacesIn(tree, {kEditor + "/A"}));
  EXPECT_EQ(AddFolder(LocalFileSystem(), tree.Path("roaming"), tree.Path("moved")), "");
  EXPECT_EQ(ForgetFolder(LocalFileSystem(), tree.Path("roaming"), tree.Path("moved")), "");
  EXPECT_EQ(tree.Snapshot("local"), editor);
  EXPECT_EQ(tree.Snapshot("moved"), moved);
}

struct DroppedRow {
  const char* name;
  std::string path;
  DroppedKind kind;
};

class DroppedPathIs : public testing::TestWithParam<DroppedRow> {};

TEST_P(DroppedPathIs, Row) {
  const FixtureTree tree;
  // Each row's path is checked against a folder drafts/A holding a draft and a draft file
  // clip.json at the root.
  tree.Write(ProjectFolder("drafts/A") + TreeFiles{{"clip.json", kDraft}});
  EXPECT_EQ(KindOfDropped(LocalFileSystem(), tree.Path(GetParam().path)), GetParam().kind);
}

// A folder holding a draft, or a file, is a project; any other existing folder, here drafts, which
// holds A, is a drafts folder; a missing path is nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, DroppedPathIs,
    testing::Values(DroppedRow{"AProjectWhenAFolderHoldsADraft", "drafts/A", DroppedKind::kProject},
                    DroppedRow{"AProjectWhenAFile", "clip.json", DroppedKind::kProject},
                    DroppedRow{"ADraftsFolderWhenAnyOtherFolder", "drafts",
                               DroppedKind::kDraftsFolder},
                    DroppedRow{"NothingWhenMissing", "gone", DroppedKind::kNothing}),
    RowName<DroppedRow>);

}  // namespace
