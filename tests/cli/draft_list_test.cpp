/*
 * Tests the pieces the draft list is printed with. DurationText writes microseconds as
 * hours:minutes:seconds.milliseconds, and DisplayWidth counts the terminal columns of UTF-8 text.
 * AlignedList and CsvList lay out rows of name, duration, cue counts per kind and per text track,
 * and file. The same three rows feed both layouts.
 */
#include "cli/draft_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/unit/row_name.h"

namespace {

using namespace std::string_literals;

struct DurationRow {
  const char* name;
  std::optional<double> microseconds;
  std::string text;
};

class DurationTextOf : public testing::TestWithParam<DurationRow> {};

// Durations round to the nearest millisecond: 83450500 µs is 83450.5 ms, so 00:01:23.451, and
// 999999.6 µs gives 00:00:01.000. Hours are not capped at two digits. An unknown, negative,
// absurdly large or NaN duration gives "".
TEST_P(DurationTextOf, Row) { EXPECT_EQ(DurationText(GetParam().microseconds), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Table, DurationTextOf,
    testing::Values(DurationRow{"Nothing", 0.0, "00:00:00.000"},
                    DurationRow{"RoundedToTheNearestMillisecond", 83'450'500.0, "00:01:23.451"},
                    DurationRow{"JustBelowHalfAMillisecond", 1'499.0, "00:00:00.001"},
                    DurationRow{"AFractionOfAMicrosecond", 999'999.6, "00:00:01.000"},
                    DurationRow{"HoursPastNinetyNine", 360'000'000'000.0, "100:00:00.000"},
                    DurationRow{"Unknown", std::nullopt, ""}, DurationRow{"Negative", -1.0, ""},
                    DurationRow{"Absurd", 1e300, ""},
                    DurationRow{"NotANumber", std::numeric_limits<double>::quiet_NaN(), ""}),
    RowName<DurationRow>);

struct WidthRow {
  const char* name;
  std::string text;
  std::size_t width;
};

class DisplayWidthOf : public testing::TestWithParam<WidthRow> {};

// Wide East Asian characters and emoji take two columns, a combining mark takes none, and each
// byte that is not valid UTF-8 takes one, so "a\xFF\xE4\xBD" is four.
TEST_P(DisplayWidthOf, Row) { EXPECT_EQ(DisplayWidth(GetParam().text), GetParam().width); }

INSTANTIATE_TEST_SUITE_P(Table, DisplayWidthOf,
                         testing::Values(WidthRow{"Ascii", "Trip 2024", 9},
                                         WidthRow{"ChineseCharactersTakeTwoColumns", "旅行日记", 8},
                                         WidthRow{"FullWidthPunctuationTakesTwo", "出发！", 6},
                                         WidthRow{"AccentedLettersTakeOne", "Été", 3},
                                         WidthRow{"ACombiningMarkTakesNone", "e\u0301", 1},
                                         WidthRow{"AnEmojiTakesTwo", "\U0001F600", 2},
                                         WidthRow{"HangulTakesTwo", "한", 2},
                                         WidthRow{"BytesThatAreNoUtf8TakeOneEach", "a\xFF\xE4\xBD",
                                                  4}),
                         RowName<WidthRow>);

// `kinds` counts cues per kind in the column order subtitle, text, lyrics, other, and `tracks`
// counts cues per text track.
DraftListRow Row(std::string name, std::optional<double> duration, std::size_t cues,
                 std::array<std::size_t, kTextKindCount> kinds, std::vector<std::size_t> tracks,
                 std::string file) {
  return {std::move(name), duration, cues, kinds, std::move(tracks), std::move(file)};
}

const std::vector<DraftListRow> kRows = {
    Row("旅行日记", 83'450'000, 12, {10, 2, 0, 0}, {10, 2},
        "D:/Drafts/旅行日记/draft_content.json"),
    Row("mac, \"new\"", std::nullopt, 1, {0, 0, 0, 1}, {1}, "/Users/me/mac/draft_info.json"),
    Row("lines\r\nin a name", 5'000, 0, {0, 0, 0, 0}, {}, "draft.json")};

// The name column is as wide as the widest name: 16 columns for "lines  in a name", whose CR and
// LF each became a space. Columns are two spaces apart and numbers are right-aligned. "旅行日记" is 8
// columns wide, so it gets 8 spaces of padding plus the two-space gap before the 12-column
// duration. A missing duration or track count shows "-".
TEST(AlignedList, PadsNamesToTheColumnsATerminalShowsAndRightAlignsCounts) {
  EXPECT_EQ(AlignedList(kRows),
            "name                  duration  cues  subtitle  text  lyrics  other  track 1  "
            "track 2  file\n"
            "旅行日记          00:01:23.450    12        10     2       0      0       10"
            "        2  D:/Drafts/旅行日记/draft_content.json\n"
            "mac, \"new\"                   -     1         0     0       0      1        1"
            "        -  /Users/me/mac/draft_info.json\n"
            "lines  in a name  00:00:00.005     0         0     0       0      0        -"
            "        -  draft.json\n");
}

// With no rows, no track column appears.
TEST(AlignedList, IsItsHeaderAloneWithoutDrafts) {
  EXPECT_EQ(AlignedList({}), "name  duration  cues  subtitle  text  lyrics  other  file\n");
}

// Lines end in CRLF. A field holding a comma, a quote or a line break is quoted, with its quotes
// doubled. A missing duration leaves both duration fields empty.
TEST(CsvList, QuotesWhatNeedsItAndGivesTheDurationInMicrosecondsToo) {
  EXPECT_EQ(
      CsvList(kRows),
      "name,duration,microseconds,cues,subtitle,text,lyrics,other,track 1,track 2,file\r\n"
      "旅行日记,00:01:23.450,83450000,12,10,2,0,0,10,2,D:/Drafts/旅行日记/draft_content.json\r\n"
      "\"mac, \"\"new\"\"\",,,1,0,0,0,1,1,,/Users/me/mac/draft_info.json\r\n"
      "\"lines\r\nin a name\",00:00:00.005,5000,0,0,0,0,0,,,draft.json\r\n");
}

}  // namespace
