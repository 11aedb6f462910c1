// Project folders as the command line reads them: the live timeline, folders of projects into a
// folder of outputs, and drafts without subtitles.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/cli/cli_process.h"
#include "tests/support/read_file.h"
#include "tests/unit/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Returns file names as UTF-8 bytes, the form the test expects, by reading u8string's char8_t data
// as char.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(reinterpret_cast<const char*>(entry.path().filename().u8string().c_str()));
  return names;
}

// The expected SRT of a draft with one cue from 0 to 1 second, with CRLF line ends and the closing
// blank line.
std::string Srt(const std::string& line) {
  return "1\r\n00:00:00,000 --> 00:00:01,000\r\n" + line + "\r\n\r\n";
}

// Each test gets a scratch directory with a runs folder for RunCli's stream files and an empty
// outputs folder.
class CliProjects : public testing::Test {
 protected:
  ScratchDirectory dir_;
  fs::path root_ = fs::path(dir_.File("x")).parent_path();
  fs::path runs_ = root_ / "runs";
  fs::path outputs_ = root_ / "outputs";

  CliProjects() {
    fs::create_directories(runs_);
    fs::create_directories(outputs_);
  }

  CliRun Run(const std::vector<std::string>& arguments) {
    CliLaunch launch;
    launch.arguments = arguments;
    launch.workFolder = runs_;
    return RunCli(launch);
  }

  // A copy of a fixture, whose files' times the test may set.
  fs::path Copy(const char* fixture) {
    const fs::path copy = root_ / fixture;
    fs::copy(Utf8Path(FixtureFolder() + "/" + fixture), copy, fs::copy_options::recursive);
    return copy;
  }
};

void MakeOlder(const fs::path& file) {
  // Sets the time one hour back, enough to be clearly older than a file stamped now.
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// Four steps on one project. An older root file gives the live timeline with a note, and a newer
// root file gives the root file with a note. A draft file named directly is read without a note. A
// root file equal in bytes to the timeline gives the timeline's text with no note, even though it
// is newer.
TEST_F(CliProjects, ReadsTheLiveTimelineUnlessTheRootFileIsNewer) {
  const fs::path project = Copy("live-timeline");
  const fs::path timeline = project / "Timelines" / "5F1C-live" / "draft_info.json";
  MakeOlder(project / "draft_content.json");
  CliRun run = Run({"--format", "srt", project.string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, Srt("the live timeline"));
  EXPECT_EQ(run.err, "quillmere-cli: " + project.string() +
                         ": read Timelines/5F1C-live/draft_info.json, the main timeline, and not "
                         "draft_content.json, which differs from it and is not newer\n");

  MakeOlder(timeline);
  // Now the root file is the newer of the two.
  fs::last_write_time(project / "draft_content.json", fs::file_time_type::clock::now());
  run = Run({"--format", "srt", project.string()});
  EXPECT_EQ(run.out, Srt("an older mirror"));
  EXPECT_EQ(run.err, "quillmere-cli: " + project.string() +
                         ": read draft_content.json, which is newer than the main timeline "
                         "Timelines/5F1C-live/draft_info.json and differs from it\n");

  // A draft file named directly is read as it is, and a mirror like the timeline is no news.
  run = Run({"--format", "srt", (project / "draft_content.json").string()});
  EXPECT_EQ(run.out, Srt("an older mirror"));
  EXPECT_EQ(run.err, "");
  // Writing makes draft_content.json a byte copy of the timeline, and also newer than it.
  std::ofstream(project / "draft_content.json", std::ios::binary) << ReadFileBytes(timeline);
  run = Run({"--format", "srt", project.string()});
  EXPECT_EQ(run.out, Srt("the live timeline"));
  EXPECT_EQ(run.err, "");
}

TEST_F(CliProjects, WritesAFolderOfOneProjectIntoAFolder) {
  // The folder does not exist before the run; afterwards it holds only.srt.
  const fs::path folder = outputs_ / "subtitles";
  const CliRun run =
      Run({"--format", "srt", "-o", folder.string(), FixtureFolder() + "/one-project"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(folder / "only.srt"), Srt("the only one"));
}

TEST_F(CliProjects, GivesProjectsWhoseNamesMeetInLetterCaseOrADeviceFilesOfTheirOwn) {
  // Of the names that are equal but for letter case, the first keeps its name and the others get
  // (2) and (3). CON, a reserved device name on Windows, is written as _CON.
  const CliRun run =
      Run({"--format", "srt", "-o", outputs_.string(), FixtureFolder() + "/name-clashes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(NamesIn(outputs_),
            (std::set<std::string>{"Trip.srt", "TRIP (2).srt", "_CON.srt", "trip (3).srt"}));
  EXPECT_EQ(ReadFileBytes(outputs_ / "Trip.srt"), Srt("from Trip"));
  EXPECT_EQ(ReadFileBytes(outputs_ / "TRIP (2).srt"), Srt("from TRIP"));
  EXPECT_EQ(ReadFileBytes(outputs_ / "_CON.srt"), Srt("from CON"));
  EXPECT_EQ(ReadFileBytes(outputs_ / "trip (3).srt"), Srt("from trip"));
}

TEST_F(CliProjects, WarnsOfADraftWithoutSubtitlesAndWritesNothingForIt) {
  const std::string draft = FixtureFolder() + "/no-subtitles.json";
  // Both formats give the same warning and exit 0.
  for (const char* format : {"txt", "srt"}) {
    const CliRun run = Run({"--format", format, "-o", (outputs_ / "out").string(), draft});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err,
              "quillmere-cli: " + draft + ": warning: has no subtitles; nothing written for it\n");
  }
  // --raw writes nothing on standard output for this draft either.
  const CliRun raw = Run({"--raw", draft});
  EXPECT_EQ(raw.exitCode, 0);
  EXPECT_EQ(raw.out, "");
  // No run left a file in outputs_, not even the named out.
  EXPECT_TRUE(fs::is_empty(outputs_));
}

}  // namespace
