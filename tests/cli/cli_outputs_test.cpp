// Where the command line's outputs go, and what stops them: the drafts of the run and the
// editor's files are never replaced, failures come in the system's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/cli/cli_process.h"
#include "tests/support/read_file.h"
#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Second line of every usage error, after the message itself.
constexpr const char* kTry = "Try 'quillmere-cli --help' for more information.\n";

// Every file under a folder with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  // Keys are paths relative to the folder with forward slashes, so two snapshots compare equal on
  // any platform exactly when no file was added, removed or changed in content.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(folder).generic_string()] = ReadFileBytes(entry.path());
  return files;
}

// Each test gets a scratch directory holding a drafts folder of copied fixtures, named as the rows
// below use them, and a runs folder given to RunCli as its work folder.
class CliOutputs : public testing::Test {
 protected:
  ScratchDirectory dir_;
  // This is the scratch directory itself, found as the parent of a path inside it.
  fs::path root_ = fs::path(dir_.File("x")).parent_path();
  fs::path drafts_ = root_ / "drafts";  // the run's inputs, which no output may replace
  fs::path runs_ = root_ / "runs";

  CliOutputs() {
    fs::create_directories(drafts_);
    fs::create_directories(runs_);
    // p is a project folder, and clip.json and clip.txt hold the same draft under two names.
    fs::copy(Utf8Path(FixtureFolder() + "/projects/mac-project"), drafts_ / "p");
    fs::copy(Utf8Path(FixtureFolder() + "/tagged-content.json"), drafts_ / "clip.json");
    fs::copy(Utf8Path(FixtureFolder() + "/tagged-content.json"), drafts_ / "clip.txt");
    // hard.json is another name for the same file as p/draft_info.json, so its refusal cannot rest
    // on comparing path strings.
    fs::create_hard_link(drafts_ / "p" / "draft_info.json", drafts_ / "hard.json");
#ifndef _WIN32
    // Symbolic links are made only off Windows, and the row that uses link.json is compiled under
    // the same condition.
    fs::create_symlink(drafts_ / "p" / "draft_info.json", drafts_ / "link.json");
#endif
  }

  // An empty input path gives the child the null device as standard input; unprivileged runs it as
  // nobody when the tests run as root.
  CliRun Run(const std::vector<std::string>& arguments, const fs::path& input = {},
             bool unprivileged = false) {
    CliLaunch launch;
    launch.arguments = arguments;
    launch.standardInput = input;
    launch.workFolder = runs_;
    launch.unprivileged = unprivileged;
    return RunCli(launch);
  }

  // A path among the drafts in the system's form, as the program names it in its messages.
  std::string At(const fs::path& relative) const { return (drafts_ / relative).string(); }
};

// One refused output: every row expects exit 2 and a two-line message, whose form depends on
// whether draft is set.
struct RefusalRow {
  const char* name;
  std::vector<const char*> arguments;  // "@x" is the path of x among the drafts
  const char* input;                   // standard input among the drafts, or null
  const char* output;                  // as the message names it, "@" as above
  const char* draft;                   // the draft it would replace, or null for an editor's file
};

class OutputRefusedFor : public CliOutputs, public testing::WithParamInterface<RefusalRow> {
 protected:
  std::string Expand(const char* text) const {
    // make_preferred turns the rows' "/" into the native separator so that the expected text
    // matches the program's. Text without "@", such as "standard input", is returned as it is.
    return text[0] == '@' ? At(fs::path(text + 1).make_preferred()) : text;
  }
};

TEST_P(OutputRefusedFor, Row) {
  // Snapshot of every draft's bytes, compared after the run to prove that nothing was replaced.
  const std::map<std::string, std::string> before = FilesUnder(drafts_);
  std::vector<std::string> arguments;
  for (const char* argument : GetParam().arguments) arguments.push_back(Expand(argument));
  // A row's input is relative to the drafts folder; without one, the child reads the null device.
  const CliRun run = Run(arguments, GetParam().input ? drafts_ / GetParam().input : fs::path());
  EXPECT_EQ(run.exitCode, 2);
  const std::string output = Expand(GetParam().output);
  // With a draft, the message names the output as given and the draft it would replace. Without
  // one, it names the project folder p, whose editor's file the output would overwrite.
  const std::string sentence =
      GetParam().draft ? "the output " + output + " is the draft " + Expand(GetParam().draft) +
                             " itself; nothing was written, so that the draft is not lost"
                       : "the output " + output +
                             " has the name of a file that the editor keeps in a project folder (" +
                             At(fs::path("p")) + "); nothing was written";
  EXPECT_EQ(run.err, "quillmere-cli: " + sentence + "\n" + kTry);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(FilesUnder(drafts_), before) << "nothing written, nothing replaced";
}

// The draft is refused however it is reached: named twice, found through its project folder,
// spelled with "./", or reached by a hard or symbolic link. The message keeps the output's
// spelling and names the draft by its plain path.
INSTANTIATE_TEST_SUITE_P(Table, OutputRefusedFor,
                         testing::Values(RefusalRow{"TheDraftNamedAsItsOwnOutput",
                                                    {"-o", "@p/draft_info.json",
                                                     "@p/draft_info.json"},
                                                    nullptr,
                                                    "@p/draft_info.json",
                                                    "@p/draft_info.json"},
                                         RefusalRow{"TheDraftOfAProjectFolder",
                                                    {"-o", "@p/draft_info.json", "@p"},
                                                    nullptr,
                                                    "@p/draft_info.json",
                                                    "@p/draft_info.json"},
                                         RefusalRow{"TheDraftThroughDot",
                                                    {"-o", "@p/./draft_info.json", "@p"},
                                                    nullptr,
                                                    "@p/./draft_info.json",
                                                    "@p/draft_info.json"},
                                         RefusalRow{"AHardLinkToTheDraft",
                                                    {"--format", "srt", "-o", "@hard.json", "@p"},
                                                    nullptr,
                                                    "@hard.json",
                                                    "@p/draft_info.json"},
#ifndef _WIN32
                                         RefusalRow{"ASymbolicLinkToTheDraft",
                                                    {"-o", "@link.json", "@p"},
                                                    nullptr,
                                                    "@link.json",
                                                    "@p/draft_info.json"},
#endif
                                         // The project's file would be written first; nothing is.
                                         RefusalRow{"AFolderOutputNamedAfterOneOfItsDrafts",
                                                    {"-o", "@", "@p", "@clip.txt"},
                                                    nullptr,
                                                    "@clip.txt",
                                                    "@clip.txt"},
                                         RefusalRow{"TheFileThatStandardInputReads",
                                                    {"-o", "@clip.json", "-"},
                                                    "clip.json",
                                                    "@clip.json",
                                                    "standard input"},
                                         RefusalRow{"AFileThatTheEditorKeeps",
                                                    {"-o", "@p/draft_meta_info.json", "@clip.json"},
                                                    nullptr,
                                                    "@p/draft_meta_info.json",
                                                    nullptr}),
                         RowName<RefusalRow>);

// A "-" after -o sends the subtitles to standard output. No file called "-" appears in the test's
// current folder, which the child shares because RunCli never changes it.
TEST_F(CliOutputs, DashAsTheOutputIsStandardOutput) {
  const CliRun run = Run({"--format", "srt", "-o", "-", At("p")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "1\r\n00:00:00,001 --> 00:00:00,002\r\nFrom a Mac\r\n\r\n");
  EXPECT_FALSE(fs::exists("-"));
}

#ifdef _WIN32
// The system's message in UTF-16, from its second character (the first may change case) to
// before its line break and full stop.
std::wstring MessageCore(DWORD code) {
  // FormatMessageW returns the count of characters it wrote, and that count sets the length of
  // text.
  wchar_t buffer[512] = {};
  std::wstring text(
      buffer, FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buffer, 512, nullptr));
  // Trailing CR, LF and full stops are dropped. substr(1) then drops the first character, so a
  // capital and a lower-case start compare alike.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.'))
    text.pop_back();
  return text.substr(1);
}

std::wstring WideFromUtf8(const std::string& utf8) {
  // UTF-16 never needs more units than the UTF-8 has bytes, so the buffer is shrunk to the count
  // written. With MB_ERR_INVALID_CHARS, invalid UTF-8 gives a count of 0 and so an empty string.
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

TEST_F(CliOutputs, NamesAFailureInTheSystemsWordsAsOneLineOfUtf8) {
  const fs::path file = root_ / "out.srt";
  // The output already exists, so the run must replace a file rather than create one.
  std::ofstream(file, std::ios::binary) << "old";
  CliRun run;
  {
    // A reader that does not share deletion keeps the file from being replaced.
    const HANDLE reader = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The run happens while the reader is open, and the handle is closed only afterwards.
    run = Run({"-o", file.string(), At("clip.json")});
    CloseHandle(reader);
  }
  // A failure to write is not a usage error, so the exit code is 1.
  EXPECT_EQ(run.exitCode, 1);
  const std::string start =
      "quillmere-cli: " + At("clip.json") + ": cannot write " + file.string() + ": ";
  ASSERT_TRUE(run.err.starts_with(start)) << run.err;
  ASSERT_TRUE(run.err.ends_with("\n")) << run.err;
  const std::wstring reason =
      WideFromUtf8(run.err.substr(start.size(), run.err.size() - start.size() - 1));
  ASSERT_FALSE(reason.empty()) << "valid UTF-8 without a line break: " << run.err;
  // Either system reason is accepted, compared from the second character on.
  EXPECT_TRUE(reason.substr(1) == MessageCore(ERROR_SHARING_VIOLATION) ||
              reason.substr(1) == MessageCore(ERROR_ACCESS_DENIED))
      << run.err;
}
#else
// Three inputs fail in three different ways, each run as nobody because root would pass every
// permission check.
TEST_F(CliOutputs, NamesEveryFailureAsTheSystemDoes) {
  fs::create_directories(root_ / "locked");
  fs::copy(drafts_ / "clip.json", root_ / "locked" / "clip.json");
  fs::create_directories(root_ / "unlisted" / "p");
  fs::copy(drafts_ / "p" / "draft_info.json", root_ / "unlisted" / "p" / "draft_info.json");
  fs::copy(drafts_ / "clip.json", root_ / "unreadable.json");
  // Mode 0 on the file makes opening it fail, and mode 0 on locked forbids reaching clip.json
  // inside it.
  chmod((root_ / "unreadable.json").c_str(), 0);
  chmod((root_ / "locked").c_str(), 0);
  // 0311 gives search and write but not read, so unlisted/p could be reached by name while the
  // folder's entries cannot be listed.
  chmod((root_ / "unlisted").c_str(), 0311);
  const std::string locked = (root_ / "locked" / "clip.json").string();
  const std::string unlisted = (root_ / "unlisted").string();
  const std::string unreadable = (root_ / "unreadable.json").string();
  const std::string output = (root_ / "out.srt").string();
  const CliRun run = Run({"--format", "srt", "-o", output, unreadable, locked, unlisted}, {},
                         /*unprivileged=*/true);
  // Each failing input is reported on its own line and the run ends with 1; the expected lines are
  // not in the order of the arguments.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "quillmere-cli: " + locked + ": cannot be opened: permission denied\n" +
                "quillmere-cli: " + unlisted + ": folder cannot be listed: permission denied\n" +
                "quillmere-cli: " + unreadable + ": cannot be opened: permission denied\n");
  // The output's folder is not the user's to write in.
  const CliRun write = Run({"-o", output, At("clip.json")}, {}, /*unprivileged=*/true);
  EXPECT_EQ(write.err, "quillmere-cli: " + At("clip.json") + ": cannot write " + output +
                           ": permission denied\n");
  // Search and read are given back to the two folders so their contents can be reached and removed
  // afterwards. The mode-0 file needs no change, because removing a file depends on its folder's
  // permissions.
  chmod((root_ / "locked").c_str(), 0755);
  chmod((root_ / "unlisted").c_str(), 0755);
}
#endif

}  // namespace
