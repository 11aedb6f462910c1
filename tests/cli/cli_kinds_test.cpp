// Kinds of text (--kind) and the list of drafts (--list), through the command line as a process.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/cli_process.h"
#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Shared fixture for the tests below: each test gets a fresh scratch directory, and RunCli is
// given its "runs" folder as the work folder.
class CliKinds {
 protected:
  // Declared before runs_ so that it is built first, since runs_ is set from it.
  ScratchDirectory dir_;
  fs::path runs_ = fs::path(dir_.File("runs"));

  CliKinds() { fs::create_directories(runs_); }

  // The run's folder holds its two streams' files alone.
  bool NothingWritten() const {
    // RunCli always creates stdout.bin and stderr.bin in the work folder, so two entries means
    // nothing else is there; any third file or folder makes this false.
    return std::distance(fs::directory_iterator(runs_), fs::directory_iterator()) == 2;
  }

  // Arguments are taken by value so that each one beginning with "@" can be rewritten in place:
  // "@/kinds.json" becomes FixtureFolder() + "/kinds.json", and a lone "@" becomes the fixture
  // folder itself.
  CliRun RunWith(std::vector<std::string> arguments) {
    CliLaunch launch;
    for (std::string& argument : arguments)
      if (argument.starts_with("@")) argument = FixtureFolder() + argument.substr(1);
    launch.arguments = std::move(arguments);
    launch.workFolder = runs_;
    return RunCli(launch);
  }
};

// The path of a draft file as the command line names it when it finds the file in a folder
// given as `folder` (the system's separator before each name it adds).
std::string Found(const std::string& folder, std::initializer_list<const char*> names) {
  // The folder part is joined with "/" as given, but each further name is added with operator/=,
  // which puts the native separator before it (a backslash on Windows).
  fs::path path = Utf8Path(FixtureFolder() + "/" + folder);
  for (const char* name : names) path /= Utf8Path(name);
  // Converted through u8string so that names such as 旅行日记 come back as UTF-8 bytes, which is the
  // form the program writes on standard output.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// One row of the table: name gives the test its name, arguments are the options under test, and
// out is the exact standard output expected.
struct KindRow {
  const char* name;
  std::vector<std::string> arguments;
  std::string out;
};

class KindOutputFor : public CliKinds, public testing::TestWithParam<KindRow> {};

TEST_P(KindOutputFor, Row) {
  std::vector<std::string> arguments = GetParam().arguments;
  // Every row reads the same draft, kinds.json, with its own options placed before the file name.
  arguments.insert(arguments.end(), {"--encoding", "utf-8", "@/kinds.json"});
  const CliRun run = RunWith(arguments);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, GetParam().out);
}

// Every text-output row yields a subsequence of the default lines in the same order, so lyrics
// plus subtitle gives 大家好, la la la, 今天去海边.
INSTANTIATE_TEST_SUITE_P(
    Table, KindOutputFor,
    testing::Values(
        KindRow{"EveryKindByDefault", {}, "大家好\r\n海边日记\r\nla la la\r\n今天去海边\r\n哇\r\n"},
        KindRow{"RecognizedSpeechAlone",
                {"--kind", "subtitle", "--format", "srt"},
                "1\r\n00:00:00,000 --> 00:00:02,000\r\n大家好\r\n\r\n"
                "2\r\n00:00:02,000 --> 00:00:04,000\r\n今天去海边\r\n\r\n"},
        KindRow{"TitlesAndLyrics", {"--kind=text,lyrics"}, "海边日记\r\nla la la\r\n"},
        KindRow{"AnUnknownTypeAsOther", {"-k", "OTHER"}, "哇\r\n"},
        KindRow{"KindsGivenTwiceAddUp",
                {"-k", "lyrics", "-k", "subtitle"},
                "大家好\r\nla la la\r\n今天去海边\r\n"},
        KindRow{"AKindOfOneTrack", {"-k", "other", "-t", "2"}, "哇\r\n"}),
    RowName<KindRow>);

class CliKindsTest : public CliKinds, public testing::Test {};

// Finding nothing of the chosen kind is not a failure: the exit code is 0, standard output stays
// empty, and only a warning goes to standard error.
TEST_F(CliKindsTest, SaysWhenNoCueIsOfTheKindsChosen) {
  const CliRun run = RunWith({"--kind", "lyrics", "--track", "2", "@/kinds.json"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "quillmere-cli: " + FixtureFolder() +
                         "/kinds.json: warning: has no subtitles of the kinds chosen; nothing "
                         "written for it\n");
  EXPECT_EQ(run.out, "");
}

// One unreadable draft makes the exit code 1 while the others are still listed. The projects
// folder expands into one row per project, and "-" marks an absent value or track. In the kinds
// row the five cues split as 2 + 1 + 1 + 1 by kind and as 3 + 2 by track.
TEST_F(CliKindsTest, ListsEachDraftAlignedAndReportsTheOnesThatCannotBeRead) {
  const CliRun run = RunWith({"--list", "--encoding", "utf-8", "@/kinds.json", "@/bad/broken.json",
                              "@/projects", "@/template-without-tracks.json"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "quillmere-cli: " + FixtureFolder() +
                         "/bad/broken.json: is corrupt: at byte offset 58, a comma or the closing "
                         "} after a member is missing\n");
  EXPECT_EQ(run.out,
            "name                         duration  cues  subtitle  text  lyrics  other  track 1  "
            "track 2  file\n"
            "kinds                    00:00:12.346     5         2     1       1      1        3  "
            "      2  " +
                FixtureFolder() +
                "/kinds.json\n"
                "mac-project                         -     1         0     0       0      1       "
                " 1        -  " +
                Found("projects", {"mac-project", "draft_info.json"}) +
                "\n"
                "海边: 旅行?                         -     2         0     0       0      2       "
                " 2        -  " +
                Found("projects", {"旅行日记", "draft_content.json"}) +
                "\n"
                "template-without-tracks             -     2         0     0       0      2       "
                " -        -  " +
                FixtureFolder() + "/template-without-tracks.json\n");
  // Nothing is written anywhere.
  EXPECT_TRUE(NothingWritten());
}

// With a kind and a track chosen, the counts shrink to those cues: kinds keeps 3 of its 5 (2
// subtitle, 1 lyrics, all on track 1). The CSV begins with the UTF-8 byte order mark, ends its
// lines with CRLF and adds a microseconds column (12345678 shown as 00:00:12.346). It leaves empty
// the fields that the text list marks with "-".
TEST_F(CliKindsTest, ListsAsCsvCountingTheTrackAndKindsChosen) {
  const CliRun run = RunWith({"--list", "--format", "csv", "--kind", "subtitle,lyrics", "--track",
                              "1", "@/kinds.json", "@/projects/mac-project"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "\xEF\xBB\xBFname,duration,microseconds,cues,subtitle,text,lyrics,other,track 1,track "
            "2,file\r\n"
            "kinds,00:00:12.346,12345678,3,2,0,1,0,3,0," +
                FixtureFolder() +
                "/kinds.json\r\n"
                "mac-project,,,0,0,0,0,0,0,," +
                Found("projects/mac-project", {"draft_info.json"}) + "\r\n");
}

// A track that one draft lacks counts as a failure for that draft and gives exit 1, yet the list
// is still printed from its header on.
TEST_F(CliKindsTest, ListsAFailingTrackChoiceAsAFailure) {
  const CliRun run = RunWith({"--list", "--track", "2", "@/kinds.json", "@/projects/mac-project"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "quillmere-cli: " + FixtureFolder() +
                         "/projects/mac-project: has 1 text track, not a track 2\n");
  EXPECT_TRUE(run.out.starts_with("name")) << run.out;
}

// One usage error: err is the first line of the message after the program's name, and the help
// hint follows it.
struct UsageRow {
  const char* name;
  std::vector<std::string> arguments;
  std::string err;
};

class UsageErrorFor : public CliKinds, public testing::TestWithParam<UsageRow> {};

TEST_P(UsageErrorFor, Row) {
  const CliRun run = RunWith(GetParam().arguments);
  // Usage errors exit with 2 and must write nothing, not even an empty list.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "quillmere-cli: " + GetParam().err +
                         "\nTry 'quillmere-cli --help' for more information.\n");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(NothingWritten());
}

// An empty value after "--kind=" is reported as the unknown kind '', unlike a bare --kind, which
// is reported as missing its value.
INSTANTIATE_TEST_SUITE_P(
    Table, UsageErrorFor,
    testing::Values(
        UsageRow{"AKindWithoutValue",
                 {"--kind"},
                 "option --kind needs a value: subtitle, text, lyrics or other, separated by "
                 "commas"},
        UsageRow{"AnUnknownKind",
                 {"--kind", "subtitle,titles", "@/kinds.json"},
                 "unknown kind 'titles' in --kind subtitle,titles: use subtitle, text, lyrics or "
                 "other, separated by commas"},
        UsageRow{"AnEmptyKind",
                 {"--kind=", "@/kinds.json"},
                 "unknown kind '' in --kind : use subtitle, text, lyrics or other, separated by "
                 "commas"},
        UsageRow{"RawWithAKind",
                 {"--raw", "--kind", "text", "@/kinds.json"},
                 "--raw writes every text entry as stored; it takes no --kind"},
        UsageRow{"AListIntoAFile",
                 {"--list", "-o", "list.txt", "@/kinds.json"},
                 "--list writes its list on standard output; it takes no -o"},
        UsageRow{"AListAsSrt",
                 {"--list", "--format", "srt", "@/kinds.json"},
                 "--list writes its list as text or csv; it takes no other --format"},
        UsageRow{"AListOfRawContents",
                 {"--list", "--raw", "@/kinds.json"},
                 "--list counts cues; it takes no --raw"}),
    RowName<UsageRow>);

}  // namespace
