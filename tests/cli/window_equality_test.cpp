#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/extraction_command.h"
#include "platform/code_page.h"
#include "tests/cli/cli_process.h"
#include "tests/support/read_file.h"
#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) { return Utf8Path(FixtureFolder() + "/" + name); }

// The window's output file after one click on the draft, pasted as the left box holds it: in the
// system code page.
std::string WindowOutput(const std::string& draftUtf8, const ScratchDirectory& dir) {
  JsonDocument document;
  Text resultText;
  RunExtraction(document, resultText, ToMultiByte(WideFromUtf8(draftUtf8)), dir.File("window.txt"));
  return dir.Read("window.txt");
}

CliLaunch RawInGbk(const std::string& draft, const ScratchDirectory& dir) {
  CliLaunch launch;
  launch.arguments = {"--raw", "--encoding", "gbk", FixtureFolder() + "/" + draft};
  launch.workFolder = dir.File(".");
  return launch;
}

struct DraftRow {
  const char* name;
  const char* draft;
};

class RawInGbkEqualsTheWindowFor : public testing::TestWithParam<DraftRow> {};

TEST_P(RawInGbkEqualsTheWindowFor, Row) {
  const ScratchDirectory dir;
  const CliRun run = RunCli(RawInGbk(GetParam().draft, dir));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, WindowOutput(ReadFileBytes(Fixture(GetParam().draft)), dir));
}

INSTANTIATE_TEST_SUITE_P(
    Drafts, RawInGbkEqualsTheWindowFor,
    testing::Values(DraftRow{"JsonContent", "bilingual-json-content.json"},
                    DraftRow{"TaggedContent", "tagged-content.json"},
                    DraftRow{"PlainContentOfEveryKind", "plain-content.json"},
                    DraftRow{"DraftWithoutTracks", "template-without-tracks.json"},
                    DraftRow{"ProjectFile", "projects/旅行日记/draft_content.json"},
                    DraftRow{"MacProjectFile", "projects/mac-project/draft_info.json"},
                    DraftRow{"FaultySegments", "bad/faulty-segments.json"},
                    DraftRow{"HalfASurrogatePairAndANumberBeyondADouble",
                             "bad/out-of-range-values.json"}),
    RowName<DraftRow>);

// Numbers are written as script's String writes them. The engines below the window write some of
// them otherwise: MuJS with other last digits (and 5e-324 read as 0), Wine's JScript with at most
// 15 significant digits and exponents in capitals. The two sides agree on short numbers, and on
// numbers beyond the range of a double.
TEST(RawInGbk, WritesNumbersAsScriptDoesWhereTheWindowsEngineMayDiffer) {
  const ScratchDirectory dir;
  const CliRun run = RunCli(RawInGbk("number-content.json", dir));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "0.1\r\n12.5\r\n0\r\n100\r\n0.30000000000000004\r\n123456789012345680000\r\n1e+21\r\n"
            "1.5e-7\r\n0.000001\r\n5e-324\r\n1.7976931348623157e+308\r\n0.5,1e+21\r\n"
            "Infinity\r\n-Infinity\r\n0\r\n");
  EXPECT_EQ(WindowOutput(ReadFileBytes(Fixture("number-content.json")), dir),
#ifdef _WIN32
            "0.1\r\n12.5\r\n0\r\n100\r\n0.3\r\n1.23456789012346E+20\r\n1E+21\r\n1.5E-07\r\n"
            "1E-06\r\n0\r\n1.79769313486232E+308\r\n0.5,1E+21\r\n"
            "Infinity\r\n-Infinity\r\n0\r\n"
#else
            "0.1\r\n12.5\r\n0\r\n100\r\n0.30000000000000007\r\n123456789012345690000\r\n1e+21\r\n"
            "1.5e-7\r\n0.000001\r\n0\r\n1.7976931348623158e+308\r\n0.5,1e+21\r\n"
            "Infinity\r\n-Infinity\r\n0\r\n"
#endif
  );
}

}  // namespace
