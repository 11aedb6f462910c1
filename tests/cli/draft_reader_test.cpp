#include "draft/draft_reader.h"

#include <gtest/gtest.h>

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
                 "is nested more than 500 levels deep"}),
    RowName<ErrorRow>);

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
