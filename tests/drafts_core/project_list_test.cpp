/*
 * Tests of the project list's sorting, filtering and cell texts, and of how reading a draft's text
 * sets a project's state and subtitle count. Row builds ProjectRow values for the fixed table
 * kRows. Shown turns the indices that VisibleRows returns into a string such as "3 0 2 1 4", so
 * each ListOrder case is one expected string. The cell-text and state cases are parameterized
 * tables named through RowName. The state cases feed ReadDraftText's result to CountOf.
 */
#include "drafts_window/core/project_list.h"

#include <gtest/gtest.h>

#include "draft/draft_reader.h"
#include "tests/unit/row_name.h"

namespace {

// Duration is given in whole seconds and stored in microseconds, e.g. 90 becomes 90'000'000; a
// null seconds leaves the duration unset, which the sorting cases treat as unknown.
ProjectRow Row(std::string name, std::optional<std::int64_t> seconds,
               std::optional<std::int64_t> modified, ProjectState state,
               std::optional<std::size_t> subtitles = std::nullopt) {
  ProjectRow row;
  row.project.name = std::move(name);
  if (seconds) row.project.durationMicroseconds = *seconds * 1'000'000;
  row.project.modifiedSeconds = modified;
  row.count.state = state;
  row.count.subtitles = subtitles;
  return row;
}

// Five projects whose columns each sort differently; names in four scripts and two widths.
const std::vector<ProjectRow> kRows = {
    Row("beta", 90, 300, ProjectState::kReadable, 5), Row("Alpha", 30, 100, ProjectState::kReading),
    Row("\xE8\x8D\x89\xE7\xA8\xBF Gamma", std::nullopt, 200, ProjectState::kReadable, 12),
    Row("\xD0\x93\xD0\xA0\xD0\xA3\xD0\x9F\xD0\x9F\xD0\x90", 60, 400, ProjectState::kEncrypted),
    Row("\xEF\xBC\xA6\xEF\xBD\x95\xEF\xBD\x8C\xEF\xBD\x8C", 60, std::nullopt,
        ProjectState::kUnreadable)};

// Joins the visible row indices with single spaces and no trailing space, so a filter that matches
// nothing gives "".
std::string Shown(const ListOrder& order) {
  std::string out;
  for (const std::size_t row : VisibleRows(kRows, order))
    out += (out.empty() ? "" : " ") + std::to_string(row);
  return out;
}

struct OrderRow {
  const char* name;
  ListOrder order;
  std::string rows;
};

class ProjectListShows : public testing::TestWithParam<OrderRow> {};

TEST_P(ProjectListShows, Row) { EXPECT_EQ(Shown(GetParam().order), GetParam().rows); }

using enum ProjectColumn;

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectListShows,
    testing::Values(
        OrderRow{"NewestFirstAtStartUndatedLast", {}, "3 0 2 1 4"},
        OrderRow{"OldestFirstUndatedStillLast", {kModified, true, ""}, "1 2 0 3 4"},
        OrderRow{"NamesAToZIgnoringCaseAndWidth", {kName, true, ""}, "1 0 4 3 2"},
        OrderRow{"NamesZToA", {kName, false, ""}, "2 3 4 0 1"},
        OrderRow{"LongestFirstTiesByName", {kDuration, false, ""}, "0 4 3 1 2"},
        OrderRow{"ShortestFirstUnknownStillLast", {kDuration, true, ""}, "1 4 3 0 2"},
        OrderRow{"MostSubtitlesFirstUncountedLast", {kSubtitles, false, ""}, "2 0 1 4 3"},
        OrderRow{"StatesInTheirOrder", {kState, true, ""}, "1 0 2 3 4"},
        OrderRow{"FilterIgnoresAsciiCase", {kModified, false, "ALP"}, "1"},
        OrderRow{"FilterMatchesFullWidthTypedAsAscii", {kModified, false, "FUL"}, "4"},
        OrderRow{"FilterMatchesAsciiTypedFullWidth",
                 {kModified, false, "\xEF\xBD\x87\xEF\xBD\x81"},
                 "2"},
        OrderRow{"FilterIgnoresCyrillicCase",
                 {kModified, false, "\xD0\xB3\xD1\x80\xD1\x83\xD0\xBF"},
                 "3"},
        OrderRow{"FilterMatchesChinese", {kModified, false, "\xE8\x8D\x89\xE7\xA8\xBF"}, "2"},
        OrderRow{"FilterKeepsTheOrder", {kModified, false, "a"}, "0 2 1"},
        OrderRow{"FilterThatMatchesNothing", {kName, true, "zz"}, ""}),
    RowName<OrderRow>);

// An empty project list with the default order gives no rows rather than failing.
TEST(ProjectList, RowsOfNoProjectsAreNone) { EXPECT_TRUE(VisibleRows({}, {}).empty()); }

// The filter matches a substring at any position, including across a space, and the empty filter
// matches even an empty name; a filter longer than the name never matches.
TEST(ProjectList, NameMatchesAnywhereAndTheEmptyFilterMatchesAll) {
  EXPECT_TRUE(NameMatches("My Clip", "y c"));
  EXPECT_TRUE(NameMatches("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));  // Été, éTÉ
  EXPECT_TRUE(NameMatches("", ""));
  EXPECT_FALSE(NameMatches("Clip", "clips"));
  EXPECT_FALSE(NameMatches("a\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD"));
}

struct TextRow {
  const char* name;
  std::string text;
  std::string expected;
};

class CellTextIs : public testing::TestWithParam<TextRow> {};

// The texts are computed when the table is built, so each case only compares the stored result.
TEST_P(CellTextIs, Row) { EXPECT_EQ(GetParam().text, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, CellTextIs,
    testing::Values(
        TextRow{"DurationUnknownEmpty", DurationText(std::nullopt), ""},
        TextRow{"DurationNegativeEmpty", DurationText(-1), ""},
        TextRow{"DurationZero", DurationText(0), "0:00"},
        TextRow{"DurationRoundedToTheSecond", DurationText(59'500'000), "1:00"},
        TextRow{"DurationUnderAnHour", DurationText(3'599'000'000), "59:59"},
        TextRow{"DurationOfHours", DurationText(36'061'000'000), "10:01:01"},
        TextRow{"ModifiedUnknownEmpty", ModifiedText(std::nullopt, 0), ""},
        TextRow{"ModifiedInUtc", ModifiedText(1'700'000'000, 0), "2023-11-14 22:13"},
        TextRow{"ModifiedEastOfUtcOnTheNextDay", ModifiedText(1'700'000'000, 8 * 3600),
                "2023-11-15 06:13"},
        TextRow{"ModifiedWestOfUtcBefore1970", ModifiedText(0, -3600), "1969-12-31 23:00"},
        TextRow{"SubtitlesWhileReadingEmpty", SubtitlesText({}), ""},
        TextRow{"SubtitlesCounted", SubtitlesText({ProjectState::kReadable, 0, ""}), "0"}),
    RowName<TextRow>);

struct StateRow {
  const char* name;
  std::string draft;
  ProjectState state;
  std::optional<std::size_t> subtitles;
};

class ReadingGivesState : public testing::TestWithParam<StateRow> {};

// Each case reads the text keeping clean text only and checks that the problem text is empty
// exactly when the state is kReadable.
TEST_P(ReadingGivesState, Row) {
  const ProjectCount count = CountOf(ReadDraftText(GetParam().draft, ContentKept::kCleanText));
  EXPECT_EQ(count.state, GetParam().state);
  EXPECT_EQ(count.subtitles, GetParam().subtitles);
  EXPECT_EQ(count.problem.empty(), GetParam().state == ProjectState::kReadable) << count.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadingGivesState,
    testing::Values(
        StateRow{"ReadableCountsTheCuesOfEveryTrack",
                 R"({"materials":{"texts":[{"id":"a","content":"A"},{"id":"b","content":"B"}]},)"
                 R"("tracks":[{"type":"text","segments":[{"material_id":"a","target_timerange":)"
                 R"({"start":0,"duration":1}}]},{"type":"text","segments":[{"material_id":"b",)"
                 R"("target_timerange":{"start":0,"duration":1}},{"material_id":"zz"}]}]})",
                 ProjectState::kReadable, 2},
        StateRow{"ReadableWithoutTracksCountsTheTexts",
                 R"({"materials":{"texts":[{"id":"a","content":"A"},{"id":"e","content":""}]}})",
                 ProjectState::kReadable, 1},
        StateRow{"EncryptedSaysSo",
                 "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo=", ProjectState::kEncrypted, std::nullopt},
        StateRow{"CutShortBeingSaved", R"({"materials":{"texts":[{"id":"a","con)",
                 ProjectState::kBeingSaved, std::nullopt},
        StateRow{"InvalidJsonUnreadable", R"({"materials":{"texts":[}})", ProjectState::kUnreadable,
                 std::nullopt},
        StateRow{"NoTextsUnreadable", "{}", ProjectState::kUnreadable, std::nullopt}),
    RowName<StateRow>);

// A path that cannot be opened gives kUnreadable with a non-empty problem, and ReadProjectDraft
// gives no draft for it.
TEST(ProjectReading, AFileThatCannotBeOpenedIsUnreadable) {
  const ProjectCount count = CountProject("/no/such/folder/draft_content.json");
  EXPECT_EQ(count.state, ProjectState::kUnreadable);
  EXPECT_NE(count.problem, "");
  EXPECT_FALSE(ReadProjectDraft("/no/such/folder/draft_content.json").draft);
}

}  // namespace
