/*
 * Checks the subtitle writers: ClockTime formats a count of milliseconds, CsvField quotes one CSV
 * field, and SrtText, VttText, CsvText and TxtText write a whole cue list with CRLF line ends.
 */
#include "draft/subtitle_formats.h"

#include <gtest/gtest.h>

#include "tests/unit/row_name.h"

namespace {

struct TimeRow {
  const char* name;
  std::int64_t milliseconds;
  const char* srt;
};

class ClockTimeOf : public testing::TestWithParam<TimeRow> {};

TEST_P(ClockTimeOf, Row) { EXPECT_EQ(ClockTime(GetParam().milliseconds, ','), GetParam().srt); }

// Hours take at least two digits and widen instead of wrapping. For 3723004 ms, 3600000 make 1 h,
// 120000 make 2 min and 3000 make 3 s, leaving 4 ms, so the result is 01:02:03,004. The value
// 43200061001 ms is 12000 h plus 61001 ms.
INSTANTIATE_TEST_SUITE_P(
    Table, ClockTimeOf,
    testing::Values(TimeRow{"Zero", 0, "00:00:00,000"},
                    TimeRow{"OneMillisecond", 1, "00:00:00,001"},
                    TimeRow{"EveryField", 3723004, "01:02:03,004"},
                    TimeRow{"LastMomentOfTwoDigitHours", 359999999, "99:59:59,999"},
                    TimeRow{"HundredHoursWidenTheField", 360000000, "100:00:00,000"},
                    TimeRow{"ThousandsOfHours", 3600000000LL * 12 + 61001, "12000:01:01,001"}),
    RowName<TimeRow>);

struct CsvRow {
  const char* name;
  const char* text;
  const char* field;
};

class CsvFieldOf : public testing::TestWithParam<CsvRow> {};

TEST_P(CsvFieldOf, Row) { EXPECT_EQ(CsvField(GetParam().text), GetParam().field); }

// A field is quoted only when it holds a comma, quote, CR or LF, and any quote inside it is
// doubled.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvFieldOf,
    testing::Values(CsvRow{"PlainTextUnquoted", "你好 world", "你好 world"},
                    CsvRow{"EmptyTextUnquoted", "", ""}, CsvRow{"CommaQuoted", "a,b", "\"a,b\""},
                    CsvRow{"QuotesDoubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
                    CsvRow{"LineBreaksQuoted", "one\r\ntwo", "\"one\r\ntwo\""},
                    CsvRow{"LoneCarriageReturnQuoted", "a\rb", "\"a\rb\""}),
    RowName<CsvRow>);

// The second cue starts at 360000000 ms, which is 100 hours, and its text holds markup, an
// ampersand, quotes, a comma and a bare LF.
const std::vector<Cue> kCues = {{0, 1500, "你好"}, {360000000, 360000001, "<b> & \"x\",\ny"}};

// Each LF inside a text becomes CRLF. Only VTT escapes <, > and &, and it leaves quotes as they
// are. SRT separates milliseconds with a comma, while VTT and CSV use a dot. TXT writes only the
// texts, one after another.
TEST(SubtitleFormats, WriteEachCueWithItsNumberTimesAndLines) {
  EXPECT_EQ(SrtText(kCues),
            "1\r\n00:00:00,000 --> 00:00:01,500\r\n你好\r\n\r\n"
            "2\r\n100:00:00,000 --> 100:00:00,001\r\n<b> & \"x\",\r\ny\r\n\r\n");
  EXPECT_EQ(VttText(kCues),
            "WEBVTT\r\n\r\n1\r\n00:00:00.000 --> 00:00:01.500\r\n你好\r\n\r\n"
            "2\r\n100:00:00.000 --> 100:00:00.001\r\n&lt;b&gt; &amp; \"x\",\r\ny\r\n\r\n");
  EXPECT_EQ(CsvText(kCues),
            "index,start,end,text\r\n1,00:00:00.000,00:00:01.500,你好\r\n"
            "2,100:00:00.000,100:00:00.001,\"<b> & \"\"x\"\",\r\ny\"\r\n");
  EXPECT_EQ(TxtText(kCues), "你好\r\n<b> & \"x\",\r\ny\r\n");
  // With no cues, SRT writes nothing while VTT still writes its header.
  EXPECT_EQ(SrtText({}), "");
  EXPECT_EQ(VttText({}), "WEBVTT\r\n\r\n");
}

}  // namespace
