#include "draft/draft_reader.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "tests/unit/row_name.h"

namespace {

using namespace std::string_literals;

struct ErrorRow {
  const char* name;
  std::string json;
  const char* error;  // the start of the message
};

class ReadingFailsFor : public testing::TestWithParam<ErrorRow> {};

TEST_P(ReadingFailsFor, Row) {
  const DraftReading reading = ReadDraftText(GetParam().json);
  EXPECT_FALSE(reading.draft);
  EXPECT_TRUE(reading.error.starts_with(GetParam().error)) << reading.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadingFailsFor,
    testing::Values(
        ErrorRow{"AnEmptyFile", "", "is empty"}, ErrorRow{"BlanksOnly", " \r\n", "is empty"},
        ErrorRow{"BytesThatDoNotStartLikeJson", "\x8A\x03\xF1{\"materials\":1}",
                 "does not start like JSON; drafts of recent editor versions are encrypted"},
        ErrorRow{"BrokenJson", R"({"materials":{"texts":[}})",
                 "is not valid JSON: Invalid value. (at byte offset 23)"},
        ErrorRow{"TextAfterTheDocument", R"({"materials":{"texts":[]}} x)", "is not valid JSON"},
        ErrorRow{"NoMaterials", R"({"tracks":[]})", "has no array materials.texts"},
        ErrorRow{"TextsThatAreNoArray", R"({"materials":{"texts":{}}})",
                 "has no array materials.texts"},
        ErrorRow{"TextsReplacedByALaterMember",
                 R"({"materials":{"texts":[]},"materials":{"videos":[]}})",
                 "has no array materials.texts"},
        ErrorRow{"AnArrayRoot", R"([{"materials":{"texts":[]}}])", "has no array materials.texts"},
        ErrorRow{"NestingTooDeep",
                 R"({"materials":{"texts":[{"content":)" + std::string(500, '[') +
                     std::string(500, ']') + "}]}}",
                 "is nested more than 500 levels deep"},
        ErrorRow{"HostileNesting", std::string(1000000, '['),
                 "is nested more than 500 levels deep"},
        ErrorRow{"HalfAPairBeforeABadEscape", R"({"materials":{"texts":[{"content":"\ud83d\x"}]}})",
                 "is not valid JSON: Invalid escape character in string. (at byte offset 41)"},
        ErrorRow{"HalfAPairBeforeBadHexDigits",
                 R"({"materials":{"texts":[{"content":"\ud83d\udq00"}]}})",
                 "is not valid JSON: Incorrect hex digit after \\u escape in string."},
        ErrorRow{"AStringWithAControlCharacter", "{\"materials\":{\"texts\":[\"a\tb\"]}}",
                 "is not valid JSON: Invalid escape character in string."},
        ErrorRow{"AnUnendedString", R"({"materials":{"texts":["ab)",
                 "is not valid JSON: Missing a closing quotation mark in string."},
        ErrorRow{"ANumberWithoutFractionDigits", R"({"materials":{"texts":[1.]}})",
                 "is not valid JSON: Miss fraction part in number. (at byte offset 25)"},
        ErrorRow{"ANumberWithoutExponentDigits", R"({"materials":{"texts":[1e+]}})",
                 "is not valid JSON: Miss exponent in number. (at byte offset 26)"},
        ErrorRow{"ALoneMinus", R"({"materials":{"texts":[-]}})",
                 "is not valid JSON: Invalid value. (at byte offset 24)"},
        ErrorRow{"ANumberWithAPlusSign", R"({"materials":{"texts":[+1]}})",
                 "is not valid JSON: Invalid value. (at byte offset 23)"},
        ErrorRow{"ANumberWithALeadingZero", R"({"materials":{"texts":[01]}})",
                 "is not valid JSON"}),
    RowName<ErrorRow>);

// Values of valid JSON that a double or UTF-8 cannot hold as they stand: wherever they are in the
// draft, it is read. In a content they give what script gives; as a time they are kept for the
// cues to judge.
struct ValueRow {
  const char* name;
  std::string json;
  std::string text;  // the content's clean text
  std::optional<double> time;
};

class ReadingTakes : public testing::TestWithParam<ValueRow> {};

TEST_P(ReadingTakes, Row) {
  const std::string value = GetParam().json;
  const DraftReading reading =
      ReadDraftText(R"({"other": [)" + value + R"(, {"\ud800k": )" + value + R"(}],
          "tracks": [{"type": "text", "segments": [{"material_id": "a",
                      "target_timerange": {"start": )" +
                    value + R"(, "duration": )" + value + R"(}}]}],
          "materials": {"texts": [{"id": "a", "content": )" +
                    value + R"(},
                                  {"content": [)" +
                    value + "," + value + "]}]}}");
  ASSERT_TRUE(reading.draft) << reading.error;
  const Draft& draft = *reading.draft;
  ASSERT_EQ(draft.texts.size(), 2u);
  EXPECT_EQ(draft.texts[0].text, GetParam().text);
  EXPECT_EQ(draft.texts[1].text, GetParam().text + "," + GetParam().text);
  const Segment& segment = draft.textTracks.at(0).segments.at(0);
  EXPECT_EQ(segment.start, GetParam().time);
  EXPECT_EQ(segment.duration, GetParam().time);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, ReadingTakes,
    testing::Values(
        ValueRow{"ALoneHighSurrogate", R"("a\ud83db")", "a\uFFFDb"s, std::nullopt},
        ValueRow{"ALoneHighSurrogateAtTheEnd", R"("\uDBFF")", "\uFFFD"s, std::nullopt},
        ValueRow{"ALoneLowSurrogate", R"("\udc00a")", "\uFFFDa"s, std::nullopt},
        ValueRow{"AHighSurrogateBeforeAnEscapeOfNoSurrogate", R"("\ud83d\u0041\ud83d\n")",
                 "\uFFFDA\uFFFD\n"s, std::nullopt},
        ValueRow{"TwoHighSurrogatesBeforeALowOne", R"("\ud83d\ud83d\ude00")", "\uFFFD\U0001F600"s,
                 std::nullopt},
        ValueRow{"ALowSurrogateBeforeAHighOne", R"("\udc00\ud800")", "\uFFFD\uFFFD"s, std::nullopt},
        ValueRow{"ANumberBeyondTheLargestDouble", "1e400", "Infinity", kInfinity},
        ValueRow{"ANegativeNumberBeyondTheLargestDouble", "-1e400", "-Infinity", -kInfinity},
        ValueRow{"ANumberNearerToZeroThanTheSmallestDouble", "1e-400", "0", 0.0},
        ValueRow{"ANegativeNumberNearerToZeroThanTheSmallestDouble", "-0.0001e-399", "0", -0.0},
        ValueRow{"AnIntegerOf400Digits", "1" + std::string(399, '0'), "Infinity", kInfinity},
        ValueRow{"ANumberWhoseDigitsAndExponentCancel", "0.000001e310", "1e+304", 1e304},
        ValueRow{"AZeroWithAHugeExponent", "0e99999999999999999999", "0", 0.0},
        ValueRow{"ANumberOf400FractionDigits", "0." + std::string(399, '3'), "0.3333333333333333",
                 1.0 / 3}),
    RowName<ValueRow>);

TEST(ReadDraft, KeepsEntriesAndTheSegmentsOfTextTracksOnly) {
  const DraftReading reading = ReadDraftText(R"({
    "tracks": [
      {"type": "video", "segments": [{"material_id": "v", "target_timerange": {"start": 1, "duration": 2}}]},
      {"segments": [{"material_id": "a", "target_timerange": {"duration": 5, "start": 7}},
                    {"material_id": 3, "target_timerange": {"start": "1"}}], "type": "text"}],
    "materials": {"videos": [{"id": "v", "content": "not a text"}],
                  "texts": [{"content": "one", "id": "a", "extra": {"content": "x"}},
                            "not an object", {"id": "c"}, {"content": [1, [null, {"a": [2]}]]}]}})");
  ASSERT_TRUE(reading.draft) << reading.error;
  const Draft& draft = *reading.draft;
  ASSERT_EQ(draft.texts.size(), 4u);
  EXPECT_EQ(draft.texts[0].id, "a");
  EXPECT_EQ(draft.texts[0].content.text, "one");
  EXPECT_EQ(draft.texts[0].text, "one");
  EXPECT_EQ(draft.texts[1].content.kind, ContentValue::Kind::kMissing);
  EXPECT_EQ(draft.texts[2].content.kind, ContentValue::Kind::kMissing);
  ASSERT_EQ(draft.texts[3].content.elements.size(), 2u);
  EXPECT_EQ(draft.texts[3].content.elements[1].elements[1].kind, ContentValue::Kind::kObject);
  EXPECT_EQ(draft.texts[3].text, "1,,[object Object]");
  ASSERT_EQ(draft.textTracks.size(), 1u);
  const std::vector<Segment>& segments = draft.textTracks[0].segments;
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].materialId, "a");
  EXPECT_EQ(segments[0].start, 7.0);
  EXPECT_EQ(segments[0].duration, 5.0);
  EXPECT_EQ(segments[1].materialId, "");
  EXPECT_FALSE(segments[1].start);
  EXPECT_FALSE(segments[1].duration);
}

TEST(ReadDraft, TakesTheLastOfTwoMembersAsScriptDoes) {
  const DraftReading reading = ReadDraftText(
      R"({"materials":{"texts":[{"content":"old"}],"texts":[{"content":"a","content":"b"}]}})");
  ASSERT_TRUE(reading.draft) << reading.error;
  ASSERT_EQ(reading.draft->texts.size(), 1u);
  EXPECT_EQ(reading.draft->texts[0].content.text, "b");
}

TEST(ReadDraft, AcceptsAByteOrderMarkAndReplacesInvalidUtf8) {
  const DraftReading reading = ReadDraftText(
      "\xEF\xBB\xBF{\"materials\":{\"texts\":[{\"content\":\"a\xFF\xE4\xBD"
      "b\"}]}}");
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->texts[0].content.text,
            "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
}

TEST(ReadDraft, KeepsNulCharactersOfStrings) {
  const DraftReading reading = ReadDraftText(R"({"materials":{"texts":[{"content":"a\u0000b"}]}})");
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->texts[0].content.text, "a\0b"s);
}

TEST(ReadDraft, ReadsAFileInChunks) {
  std::string json = R"({"pad":")" + std::string(200000, 'x') + R"(","materials":{"texts":[)";
  for (int i = 0; i < 3000; ++i) json += R"({"content":"line )" + std::to_string(i) + "\"},";
  json += R"({"content":"last"}]}})";
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(json.data(), 1, json.size(), file);
  std::rewind(file);
  const DraftReading reading = ReadDraft(file, ContentKept::kCleanText);
  std::fclose(file);
  ASSERT_TRUE(reading.draft) << reading.error;
  ASSERT_EQ(reading.draft->texts.size(), 3001u);
  EXPECT_EQ(reading.draft->texts[2999].text, "line 2999");
  // Only the content's kind is kept.
  EXPECT_EQ(reading.draft->texts[2999].content.kind, ContentValue::Kind::kString);
  EXPECT_EQ(reading.draft->texts[2999].content.text, "");
}

}  // namespace
