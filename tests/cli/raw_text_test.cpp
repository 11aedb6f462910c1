/*
 * Table-driven tests of RawText, which joins a draft's text contents into CRLF-ended lines; each
 * draft is built from JSON text entries through ReadDraftText.
 */
#include "draft/raw_text.h"

#include <gtest/gtest.h>

#include "draft/draft_reader.h"
#include "tests/unit/row_name.h"

namespace {

// A draft whose texts are given as JSON members.
Draft DraftOf(const std::string& texts) {
  DraftReading reading = ReadDraftText(R"({"materials":{"texts":[)" + texts + "]}}");
  EXPECT_TRUE(reading.draft) << reading.error;
  // A parse failure is reported but still yields an empty draft, so the row finishes.
  return reading.draft.value_or(Draft{});
}

struct RawRow {
  const char* name;
  std::string texts;
  std::string raw;
};

class RawTextGives : public testing::TestWithParam<RawRow> {};

TEST_P(RawTextGives, Row) { EXPECT_EQ(RawText(DraftOf(GetParam().texts)), GetParam().raw); }

INSTANTIATE_TEST_SUITE_P(
    Table, RawTextGives,
    testing::Values(
        RawRow{"NothingButALineEndForNoEntries", "", "\r\n"},
        RawRow{"ContentsAsTheyAreStored",
               R"({"content":"{\"text\":\"a\"}"},{"content":"<b>x</b>"},{"content":12.5})",
               "{\"text\":\"a\"}\r\n<b>x</b>\r\n12.5\r\n"},
        RawRow{"NoLinesBeforeTheFirstTextButEmptyLinesAfter",
               R"({"content":""},{},{"content":null},{"content":"x"},{"content":""},{})",
               "x\r\n\r\n\r\n"},
        RawRow{"BlanksTrimmedAtBothEndsOnly",
               R"({"content":" \u3000 a "},{"content":"\tb \u3000"})", "a \r\n\tb\r\n"}),
    RowName<RawRow>);

}  // namespace
