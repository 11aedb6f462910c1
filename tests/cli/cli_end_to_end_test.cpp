/*
 * Runs the built command-line program end to end as a child process and checks its exit code,
 * standard error and standard output against expected files and texts. Each test gets a fresh
 * scratch directory holding an outputs folder and a runs folder, which serves as the child's
 * working folder. Before launch, every "@" in an argument is replaced with the fixture folder. Two
 * tables of rows cover conversions that succeed and those that fail or warn. Further tests cover
 * help, standard input, output files and folders, a replacement that cannot be written, memory
 * limits, progress lines and the Windows console.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/cli/cli_process.h"
#include "tests/support/read_file.h"
#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win/win_owners.h"
#endif

namespace {

namespace fs = std::filesystem;

// The expected result is read byte for byte, so line endings and encoding are compared exactly.
std::string Expected(const std::string& name) {
  return ReadFileBytes(Utf8Path(FixtureFolder() + "/expected/" + name));
}

// "@" stands for the folder of the test drafts.
std::string WithFixtures(std::string text) {
  // The search resumes after the inserted folder, so an "@" inside the folder's own path is never
  // replaced again: with folder "/f@x", "@/a.json" becomes "/f@x/a.json".
  for (std::size_t pos = 0; (pos = text.find('@', pos)) != std::string::npos;) {
    text.replace(pos, 1, FixtureFolder());
    pos += FixtureFolder().size();
  }
  return text;
}

class CliTest {
 protected:
  // The input path, empty by default, becomes the child's standard input, and runs_ is its working
  // folder, so anything the child creates under a relative name lands there.
  CliRun RunWith(std::vector<std::string> arguments, const fs::path& input = {}) {
    CliLaunch launch;
    for (std::string& argument : arguments) launch.arguments.push_back(WithFixtures(argument));
    launch.standardInput = input;
    launch.workFolder = runs_;
    return RunCli(launch);
  }

  // Declaration order matters here: dir_ is built first because outputs_ and runs_ are initialised
  // from it.
  ScratchDirectory dir_;
  fs::path outputs_ = Utf8Path(dir_.File("outputs"));
  fs::path runs_ = Utf8Path(dir_.File("runs"));

  // Both folders exist before any run, since the constructor body runs only after all members are
  // set.
  CliTest() {
    fs::create_directories(outputs_);
    fs::create_directories(runs_);
  }
};

struct OutputRow {
  const char* name;
  std::vector<std::string> arguments;
  const char* expected;  // file in expected/
};

// CliTest supplies the scratch folders and RunWith, while TestWithParam supplies the row.
class StandardOutputFor : public CliTest, public testing::TestWithParam<OutputRow> {};

// A successful conversion exits with 0 and writes nothing to standard error, and its output must
// match the expected file byte for byte.
TEST_P(StandardOutputFor, Row) {
  const CliRun run = RunWith(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Expected(GetParam().expected));
}

// The rows vary how the format is given (long form, with "=", short form, upper case), the output
// encoding and the draft's own text encoding. Both UTF-16 drafts must give the same SRT as the
// UTF-8 one, and a folder of projects must give the same result as naming its two project folders,
// one of them with a trailing slash.
INSTANTIATE_TEST_SUITE_P(
    Table, StandardOutputFor,
    testing::Values(OutputRow{"JsonContentTwoTracksAsSrt",
                              {"--format", "srt", "@/bilingual-json-content.json"},
                              "bilingual-json-content.srt"},
                    OutputRow{"JsonContentTwoTracksAsVtt",
                              {"--format=vtt", "@/bilingual-json-content.json"},
                              "bilingual-json-content.vtt"},
                    OutputRow{"JsonContentTwoTracksAsCsv",
                              {"-f", "CSV", "@/bilingual-json-content.json"},
                              "bilingual-json-content.csv"},
                    OutputRow{"JsonContentTwoTracksAsTxt",
                              {"--encoding", "utf-8", "@/bilingual-json-content.json"},
                              "bilingual-json-content.txt"},
                    OutputRow{"TheSecondTrackAlone",
                              {"--format", "srt", "--track", "2", "@/bilingual-json-content.json"},
                              "bilingual-json-content.track-2.srt"},
                    OutputRow{"AUtf16LittleEndianDraft",
                              {"--format", "srt", "@/bilingual-json-content.utf-16le.json"},
                              "bilingual-json-content.srt"},
                    OutputRow{"AUtf16BigEndianDraft",
                              {"--format", "srt", "@/bilingual-json-content.utf-16be.json"},
                              "bilingual-json-content.srt"},
                    OutputRow{"TaggedContentAsSrt",
                              {"--format", "srt", "@/tagged-content.json"},
                              "tagged-content.srt"},
                    OutputRow{"TaggedContentWithWordsInAngleBrackets",
                              {"--format", "srt", "@/tagged-foreign-words.json"},
                              "tagged-foreign-words.srt"},
                    OutputRow{"TaggedContentAsVttInGbk",
                              {"--format", "vtt", "--encoding", "gbk", "@/tagged-content.json"},
                              "tagged-content.gbk.vtt"},
                    OutputRow{"PlainContentAsSrt",
                              {"--format", "srt", "@/plain-content.json"},
                              "plain-content.srt"},
                    OutputRow{"RawContentAsStored",
                              {"--raw", "--encoding", "utf-8", "@/plain-content.json"},
                              "plain-content.raw.txt"},
                    OutputRow{"RawContentInGbk",
                              {"--raw", "--encoding", "gbk", "@/plain-content.json"},
                              "plain-content.raw-gbk.txt"},
                    OutputRow{"ADraftWithoutTracksAsTxtInStoredOrder",
                              {"--encoding", "utf-8", "@/template-without-tracks.json"},
                              "template-without-tracks.txt"},
                    OutputRow{"TheSubtitlesOfCompoundClipsWhereTheVideoShowsThem",
                              {"--format", "srt", "@/compound-clip.json"},
                              "compound-clip.srt"},
                    OutputRow{"AFolderOfProjectsInNameOrder",
                              {"--format", "srt", "@/projects"},
                              "projects.srt"},
                    OutputRow{"ProjectFoldersOneByOne",
                              {"--format", "srt", "@/projects/mac-project", "@/projects/旅行日记/"},
                              "projects.srt"}),
    RowName<OutputRow>);

// The exit code is 1 when a draft fails, 0 when there are only warnings and 2 for a usage error;
// out defaults to empty.
struct FailureRow {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  const char* err;  // "@" for the test drafts' folder
  const char* out = "";
};

class MessageFor : public CliTest, public testing::TestWithParam<FailureRow> {};

// A usage error ends with the pointer to the help.
constexpr const char* kTry = "Try 'quillmere-cli --help' for more information.\n";

TEST_P(MessageFor, Row) {
  const CliRun run = RunWith(GetParam().arguments);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  // The hint pointing to the help is appended only when the exit code is 2, so usage rows leave it
  // out of err; any "@" in err is replaced just as it is in the arguments.
  EXPECT_EQ(run.err, WithFixtures(GetParam().err) + (GetParam().exitCode == 2 ? kTry : ""));
  EXPECT_EQ(run.out, GetParam().out);
}

// A failing draft does not stop the rest of the batch: the batch row still prints mac-project's
// subtitles but exits with 1. The warning rows exit with 0 and write only the segments that
// survive.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageFor,
    testing::Values(
        FailureRow{"AMissingFile",
                   {"@/missing.json"},
                   1,
                   "quillmere-cli: @/missing.json: no such file or folder\n"},
        FailureRow{"AFolderWithoutDraft",
                   {"@/bad/folder-without-draft"},
                   1,
                   "quillmere-cli: @/bad/folder-without-draft: folder holds no draft "
                   "(draft_content.json, draft_info.json or the main timeline that "
                   "Timelines/project.json names) and no project folder\n"},
        FailureRow{"AnEncryptedDraft",
                   {"@/bad/encrypted.json"},
                   1,
                   "quillmere-cli: @/bad/encrypted.json: is encrypted: recent editor versions "
                   "encrypt their drafts, and Quillmere cannot read them; the editor's own "
                   "subtitle export, or an older copy of the draft, can give its subtitles\n"},
        FailureRow{"ADraftBeingSaved",
                   {"@/bad/being-saved.json"},
                   1,
                   "quillmere-cli: @/bad/being-saved.json: ends before its JSON does: the editor "
                   "may still be writing it; try again once it has saved the draft\n"},
        FailureRow{
            "AnEmptyDraft", {"@/bad/empty.json"}, 1, "quillmere-cli: @/bad/empty.json: is empty\n"},
        FailureRow{"BrokenJson",
                   {"@/bad/broken.json"},
                   1,
                   "quillmere-cli: @/bad/broken.json: is corrupt: at byte offset 58, a comma or "
                   "the closing } after a member is missing\n"},
        FailureRow{"JsonWithoutTexts",
                   {"@/bad/without-texts.json"},
                   1,
                   "quillmere-cli: @/bad/without-texts.json: has no array materials.texts\n"},
        FailureRow{"TimedFormatOfADraftWithoutTracks",
                   {"--format", "vtt", "@/template-without-tracks.json"},
                   1,
                   "quillmere-cli: @/template-without-tracks.json: has no text track, so no "
                   "timing; nothing written for it\n"},
        FailureRow{"ATrackBeyondTheLast",
                   {"--track", "3", "@/bilingual-json-content.json"},
                   1,
                   "quillmere-cli: @/bilingual-json-content.json: has 2 text tracks, not a "
                   "track 3\n"},
        FailureRow{"FaultySegmentsLeftOut",
                   {"--format", "srt", "@/bad/faulty-segments.json"},
                   0,
                   "quillmere-cli: @/bad/faulty-segments.json: warning: text entry 2 has no "
                   "content\n"
                   "quillmere-cli: @/bad/faulty-segments.json: warning: segment 3 of text track 1 "
                   "names no text entry (material_id \"GONE\"); left out\n"
                   "quillmere-cli: @/bad/faulty-segments.json: warning: segment 4 of text track 1 "
                   "has negative start; left out\n"
                   "quillmere-cli: @/bad/faulty-segments.json: warning: segment 5 of text track 1 "
                   "has missing duration; left out\n"
                   "quillmere-cli: @/bad/faulty-segments.json: warning: segment 6 of text track 1 "
                   "has absurd duration; left out\n",
                   "1\r\n00:00:00,000 --> 00:00:01,000\r\ngood\r\n\r\n"
                   "2\r\n00:00:05,000 --> 00:00:06,000\r\nalso good\r\n\r\n"},
        FailureRow{"TextTemplatesWithAResourceThatNamesNothing",
                   {"--format", "srt", "@/text-template.json"},
                   0,
                   "quillmere-cli: @/text-template.json: warning: resource 1 of text template "
                   "\"TPL-3\" names no text entry (text_material_id \"GONE\"); left out\n",
                   "1\r\n00:00:00,000 --> 00:00:02,500\r\n片头标题\r\nOpening title\r\n\r\n"
                   "2\r\n00:00:03,000 --> 00:00:04,500\r\n大家好\r\n\r\n"
                   "3\r\n00:00:06,000 --> 00:00:08,000\r\n第二章\r\n\r\n"},
        FailureRow{"ATrackNumberCountsTheMainTimelinesTextTracksAlone",
                   {"--track", "1", "@/compound-clip.json"},
                   1,
                   "quillmere-cli: @/compound-clip.json: has 0 text tracks, not a track 1\n"},
        FailureRow{"TwoTextEntriesWithOneId",
                   {"--format", "srt", "@/bad/duplicate-ids.json"},
                   0,
                   "quillmere-cli: @/bad/duplicate-ids.json: warning: text entries 1 and 2 have "
                   "the same id \"T1\"; the first is used\n",
                   "1\r\n00:00:00,000 --> 00:00:01,000\r\nfirst\r\n\r\n"},
        FailureRow{"HalfASurrogatePairAndANumberBeyondADouble",
                   {"--format", "srt", "@/bad/out-of-range-values.json"},
                   0,
                   "quillmere-cli: @/bad/out-of-range-values.json: warning: segment 2 of text "
                   "track 1 has absurd start; left out\n",
                   "1\r\n00:00:00,000 --> 00:00:01,000\r\ncut emoji \uFFFD\r\n\r\n"},
        FailureRow{"TheRestOfABatchAfterAFailure",
                   {"--format", "srt", "@/bad/broken.json", "@/projects/mac-project"},
                   1,
                   "quillmere-cli: @/bad/broken.json: is corrupt: at byte offset 58, a comma or "
                   "the closing } after a member is missing\n",
                   "1\r\n00:00:00,001 --> 00:00:00,002\r\nFrom a Mac\r\n\r\n"},
        FailureRow{"NoDraft", {}, 2, "quillmere-cli: no draft given\n"},
        FailureRow{"AnUnknownOption",
                   {"--bogus", "x.json"},
                   2,
                   "quillmere-cli: unknown option '--bogus'\n"},
        FailureRow{"AnUnknownFormat",
                   {"--format", "ass", "x.json"},
                   2,
                   "quillmere-cli: unknown format 'ass': use txt, srt, vtt or csv\n"},
        FailureRow{"AnUnknownEncoding",
                   {"--encoding", "latin1", "x.json"},
                   2,
                   "quillmere-cli: unknown encoding 'latin1': use utf-8 or gbk\n"},
        FailureRow{"ATrackOptionWithoutNumber",
                   {"--track"},
                   2,
                   "quillmere-cli: option --track needs a track number, 1 or more\n"},
        FailureRow{"TrackZero",
                   {"--track", "0", "x.json"},
                   2,
                   "quillmere-cli: bad track number '0': give 1 or more\n"},
        FailureRow{"RawWithATimedFormat",
                   {"--raw", "--format", "srt", "x.json"},
                   2,
                   "quillmere-cli: --raw writes the window's plain text; it takes no --format "
                   "but txt\n"},
        FailureRow{"AFileForSeveralOutputs",
                   {"-o", "@/bad/broken.json", "@/projects"},
                   2,
                   "quillmere-cli: -o @/bad/broken.json is a file, but several drafts need a "
                   "folder for their outputs\n"}),
    RowName<FailureRow>);

// A plain fixture for the one-off tests, with the same folders and RunWith.
class CommandLine : public CliTest, public testing::Test {};

TEST_F(CommandLine, ShowsHelpAndVersion) {
  const CliRun help = RunWith({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Only the first line of the help and the start of the version are fixed, so their other text
  // can change freely.
  EXPECT_TRUE(help.out.starts_with("Usage: quillmere-cli [OPTIONS] DRAFT...\n")) << help.out;
  const CliRun version = RunWith({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.starts_with("quillmere-cli ")) << version.out;
}

// "-" names standard input: the fixture is handed in as the child's input, and the result must
// equal the output for that file given by path.
TEST_F(CommandLine, ReadsStandardInput) {
  const CliRun run =
      RunWith({"--format", "srt", "-"}, Utf8Path(FixtureFolder() + "/bilingual-json-content.json"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Expected("bilingual-json-content.srt"));
}

// Without --encoding, txt follows the system code page on Windows and UTF-8 elsewhere, so each run
// is compared with a run that names that encoding explicitly.
TEST_F(CommandLine, WritesTxtInTheSystemCodePageOnWindowsOnly) {
  const CliRun run = RunWith({"@/tagged-content.json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
#ifdef _WIN32
  // ASSERT stops the test unless the ANSI code page is 936, because only then is the default
  // expected to match gbk.
  ASSERT_EQ(GetACP(), 936u) << "the tests run in code page 936";
  EXPECT_EQ(run.out, RunWith({"--encoding", "gbk", "@/tagged-content.json"}).out);
#else
  EXPECT_EQ(run.out, RunWith({"--encoding", "utf-8", "@/tagged-content.json"}).out);
#endif
}

// With -o and a single draft, the output goes to the named file and standard output stays empty;
// the non-ASCII file name is part of the check.
TEST_F(CommandLine, WritesOneDraftToAFile) {
  const fs::path file = outputs_ / "字幕.srt";
  const CliRun run =
      RunWith({"--format", "srt", "-o", (outputs_ / "字幕.srt").string(), "@/tagged-content.json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFileBytes(file), Expected("tagged-content.srt"));
}

TEST_F(CommandLine, WritesABatchToAFolderNamedAfterTheProjects) {
  const fs::path folder = outputs_ / "new folder";
  // Three arguments give four outputs: the projects folder holds two projects, followed by a
  // single draft and mac-project again. The target folder does not exist before the run.
  const CliRun run = RunWith({"--format", "srt", "-o", folder.string(), "@/projects",
                              "@/tagged-content.json", "@/projects/mac-project"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(folder / "mac-project.srt"),
            "1\r\n00:00:00,001 --> 00:00:00,002\r\nFrom a Mac\r\n\r\n");
  // The name from draft_meta_info.json, with the characters Windows refuses in names replaced.
  EXPECT_EQ(ReadFileBytes(folder / Utf8Path("海边_ 旅行_.srt")),
            "1\r\n00:00:00,000 --> 00:00:03,000\r\n出发！\r\n\r\n"
            "2\r\n00:00:03,000 --> 00:00:05,000\r\n到了海边\r\n\r\n");
  EXPECT_EQ(ReadFileBytes(folder / "tagged-content.srt"), Expected("tagged-content.srt"));
  // mac-project is written twice, so the second output takes the suffix " (2)" instead of
  // overwriting the first.
  EXPECT_EQ(ReadFileBytes(folder / "mac-project (2).srt"),
            ReadFileBytes(folder / "mac-project.srt"));
  // Exactly four entries must exist, so no other file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

// A draft that fails to parse must leave an existing -o target untouched.
TEST_F(CommandLine, LeavesAnOldFileAsItWasWhenTheDraftFails) {
  const fs::path file = outputs_ / "out.srt";
  // The temporary stream writes its text and closes at the end of the statement, before the child
  // starts.
  std::ofstream(file, std::ios::binary) << "old subtitles\r\n";
  const CliRun run = RunWith({"-o", file.string(), "@/bad/broken.json"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadFileBytes(file), "old subtitles\r\n");
}

// The old file must survive when its replacement cannot be written; each platform arranges the
// failure in its own way.
TEST_F(CommandLine, LeavesAnOldFileAsItWasWhenTheNewOneCannotBeWritten) {
  const fs::path file = outputs_ / "out.srt";
  std::ofstream(file, std::ios::binary) << "old subtitles\r\n";
  CliLaunch launch;
  launch.arguments = {"--format", "srt", "-o", file.string(),
                      FixtureFolder() + "/bilingual-json-content.json"};
  launch.workFolder = runs_;
#ifdef _WIN32
  // A reader that does not share deletion keeps the file from being replaced.
  CliRun run;
  {
    // Because this handle shares reading but not deletion, moving the new file over the old one
    // fails while the child runs; the inner scope closes the handle before the file is read back.
    const UniqueHandle reader =
        OwnedFile(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(reader, nullptr);
    run = RunCli(launch);
  }
#else
  // The new file may not grow past 200 bytes; the subtitles take more.
  launch.fileSizeLimit = 200;
  const CliRun run = RunCli(launch);
#endif
  EXPECT_EQ(run.exitCode, 1);
  // Only the start of the message is fixed, since the system's reason follows it.
  EXPECT_TRUE(run.err.starts_with("quillmere-cli: " + FixtureFolder() +
                                  "/bilingual-json-content.json: cannot write " + file.string()))
      << run.err;
  EXPECT_EQ(ReadFileBytes(file), "old subtitles\r\n");
  // Nothing of the attempt is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(outputs_), fs::directory_iterator()), 1);
}

#ifndef _WIN32
// This test runs only outside Windows, where the child's address space can be limited.
TEST_F(CommandLine, FailsOnlyTheDraftThatDoesNotFitInMemory) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow memory needs more address space than the limit";
#endif
  // One subtitle of 100 MB, and the program may take 64 MB of address space.
  const fs::path large = dir_.File("large.json");
  {
    std::ofstream draft(large, std::ios::binary);
    draft << R"({"materials":{"texts":[{"id":"a","content":")";
    // A piece is 1 << 20 bytes, 1 MiB, so 100 pieces make about 100 MiB of content, well past the
    // limit of 64 << 20 = 67,108,864 bytes.
    const std::string piece(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) draft << piece;
    // This closes the content string, the entry and the texts array, then adds an empty tracks
    // array.
    draft << R"("}]},"tracks":[]})";
  }
  CliLaunch launch;
  launch.arguments = {"--format", "srt", large.string(), FixtureFolder() + "/tagged-content.json"};
  launch.workFolder = runs_;
  launch.addressSpaceLimit = 64 << 20;
  const CliRun run = RunCli(launch);
  // The large draft fails with exit code 1, yet the second draft is still written out in full.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "quillmere-cli: " + large.string() + ": is too large: not enough memory to read it\n");
  EXPECT_EQ(run.out, Expected("tagged-content.srt"));
}

TEST_F(CommandLine, ShowsTheProgressOfABatchOnATerminal) {
  CliLaunch launch;
  launch.arguments = {"--format", "srt", FixtureFolder() + "/projects"};
  launch.workFolder = runs_;
  // With standard error on a terminal, each draft of a batch gets an "[n/total]" progress line.
  launch.errorToTerminal = true;
  const CliRun run = RunCli(launch);
  EXPECT_EQ(run.exitCode, 0);
  // The terminal ends its lines with CR LF.
  EXPECT_EQ(run.err, "quillmere-cli: [1/2] " + FixtureFolder() + "/projects/mac-project\r\n" +
                         "quillmere-cli: [2/2] " + FixtureFolder() + "/projects/旅行日记\r\n");
  // Not for one draft.
  launch.arguments = {"--format", "srt", FixtureFolder() + "/tagged-content.json"};
  // A single draft shows no progress line.
  EXPECT_EQ(RunCli(launch).err, "");
}
#endif

#ifdef _WIN32
// The console's characters, row after row.
std::wstring ConsoleText(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // An empty string is returned when the handle is not a console screen buffer.
  if (!GetConsoleScreenBufferInfo(screen, &info)) return {};
  // The buffer is read from its top-left cell across all width × height cells, and the text is cut
  // to the count actually read.
  std::wstring text(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(text.size()), {0, 0}, &read);
  text.resize(read);
  return text;
}

TEST_F(CommandLine, ShowsEveryCharacterOnAConsoleWhateverItsCodePage) {
  // A console of this test's own, in place of any it was started with.
  FreeConsole();
  // FreeConsole followed by AllocConsole gives the process a fresh console, which the child
  // started with toConsole writes to; the test is skipped when no console can be made.
  if (!AllocConsole()) GTEST_SKIP() << "no console can be made for this process";
  // A code page that holds none of the Chinese characters.
  SetConsoleOutputCP(437);
  CliLaunch launch;
  launch.arguments = {"--format", "srt", FixtureFolder() + "/bilingual-json-content.json"};
  launch.workFolder = runs_;
  launch.toConsole = true;
  CliRun run;
  std::wstring shown;
  {
    // CONOUT$ opens this console's active screen buffer before the run, and its characters are
    // read back after the child exits.
    const UniqueHandle screen = OwnedFile(
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    run = RunCli(launch);
    shown = ConsoleText(screen.get());
  }
  // The console made for this test is released again before the checks.
  FreeConsole();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The timing line and both Chinese lines need only appear somewhere in the buffer, wherever the
  // console wrapped or scrolled them.
  EXPECT_NE(shown.find(L"00:00:01,500 --> 00:00:03,501"), std::wstring::npos);
  EXPECT_NE(shown.find(L"\u4F60\u597D\uFF0C\u4E16\u754C"), std::wstring::npos);  // 你好，世界
  EXPECT_NE(shown.find(L"\u7B2C\u4E8C\u884C"), std::wstring::npos);              // 第二行
}
#endif

}  // namespace
