/*
 * Checks how ReadDraftText gives each text entry its kind and the draft its duration, that
 * BuildCues and UntimedTexts carry each entry's kind into its cue, and that TextKindNamed and
 * TextKindName convert between kinds and names. A DraftReading holds either a draft or an error,
 * which the assertions print on failure.
 */
#include "draft/text_kind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "draft/cues.h"
#include "draft/draft_reader.h"
#include "tests/unit/row_name.h"

namespace {

// The kind that a text entry's `type` member (written as JSON members, or none) gives.
struct KindRow {
  const char* name;
  std::string members;
  TextKind kind;
};

class EntryKind : public testing::TestWithParam<KindRow> {};

TEST_P(EntryKind, Row) {
  // The row's members go into the first of two entries; the second has no type, so each row also
  // checks that a type does not carry over to the next entry.
  const DraftReading reading = ReadDraftText(R"({"materials":{"texts":[{"content":"a")" +
                                             GetParam().members + R"(},{"content":"b"}]}})");
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->texts.at(0).kind, GetParam().kind);
  EXPECT_EQ(reading.draft->texts.at(1).kind, TextKind::kOther);
}

// Only the exact lowercase names give a kind, and only the entry's own type member counts, not one
// nested in another member. Of two type members the last wins, even when it is no string and so
// gives kOther.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryKind,
    testing::Values(
        KindRow{"SubtitleIsRecognizedSpeech", R"(,"type":"subtitle")", TextKind::kSubtitle},
        KindRow{"TextIsATypedTitle", R"(,"type":"text")", TextKind::kText},
        KindRow{"LyricsAreLyrics", R"(,"type":"lyrics")", TextKind::kLyrics},
        KindRow{"AMissingTypeIsOther", "", TextKind::kOther},
        KindRow{"AnUnknownTypeIsOther", R"(,"type":"bubble")", TextKind::kOther},
        KindRow{"ATypeInOtherLettersIsOther", R"(,"type":"Subtitle")", TextKind::kOther},
        KindRow{"ATypeThatIsNoStringIsOther", R"(,"type":3)", TextKind::kOther},
        KindRow{"ATypeInsideAnotherMemberCountsForNothing", R"(,"style":{"type":"lyrics"})",
                TextKind::kOther},
        KindRow{"TheLastOfTwoTypesCounts", R"(,"type":"text","type":"lyrics")", TextKind::kLyrics},
        KindRow{"ALaterTypeThatIsNoStringCounts", R"(,"type":"text","type":null)",
                TextKind::kOther}),
    RowName<KindRow>);

// The draft's own duration; durations of anything inside it are not the draft's.
struct DurationRow {
  const char* name;
  std::string json;
  std::optional<double> duration;
};

class DraftDuration : public testing::TestWithParam<DurationRow> {};

TEST_P(DraftDuration, Row) {
  const DraftReading reading = ReadDraftText(GetParam().json);
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->duration, GetParam().duration);
}

// Only a number in the root's own duration member counts. Durations of texts, videos or segments
// are ignored, a digit string gives none, and of two root members the last wins.
INSTANTIATE_TEST_SUITE_P(
    Table, DraftDuration,
    testing::Values(DurationRow{"IsTheRootMember",
                                R"({"duration":83450000,"materials":{"texts":[{"duration":5}]}})",
                                83450000},
                    DurationRow{"IsMissingWithoutTheRootMember",
                                R"({"materials":{"texts":[],"videos":[{"duration":7}]},"tracks":[
                       {"type":"text","segments":[{"target_timerange":{"duration":9}}]}]})",
                                std::nullopt},
                    DurationRow{"IsMissingWhenNoNumber",
                                R"({"duration":"83450000","materials":{"texts":[]}})",
                                std::nullopt},
                    DurationRow{"IsTheLastOfTwo",
                                R"({"duration":1,"materials":{"texts":[]},"duration":2.5})", 2.5}),
    RowName<DurationRow>);

// Timed cues follow their segments' start times, so the lyric at 0 comes before the subtitle at
// 5000, while untimed texts follow the order of the materials.
TEST(CueKind, IsTheKindOfItsEntryTimedOrNot) {
  const DraftReading reading = ReadDraftText(R"({
    "materials": {"texts": [{"id": "s", "type": "subtitle", "content": "S"},
                            {"id": "l", "type": "lyrics", "content": "L"}]},
    "tracks": [{"type": "text", "segments": [
      {"material_id": "l", "target_timerange": {"start": 0, "duration": 1000}},
      {"material_id": "s", "target_timerange": {"start": 5000, "duration": 1000}}]}]})");
  ASSERT_TRUE(reading.draft) << reading.error;
  const CueBuilding timed = BuildCues(*reading.draft, 0);
  ASSERT_EQ(timed.cues.size(), 2u);
  EXPECT_EQ(timed.cues[0].kind, TextKind::kLyrics);
  EXPECT_EQ(timed.cues[1].kind, TextKind::kSubtitle);
  const CueBuilding untimed = UntimedTexts(*reading.draft);
  ASSERT_EQ(untimed.cues.size(), 2u);
  EXPECT_EQ(untimed.cues[0].kind, TextKind::kSubtitle);
  EXPECT_EQ(untimed.cues[1].kind, TextKind::kLyrics);
}

struct NameRow {
  const char* name;
  std::string text;
  std::optional<TextKind> kind;
};

class KindNamed : public testing::TestWithParam<NameRow> {};

// Unlike the reader, TextKindNamed ignores case. It rejects plurals and the empty text, and the
// name that TextKindName gives reads back as the same kind.
TEST_P(KindNamed, Row) {
  EXPECT_EQ(TextKindNamed(GetParam().text), GetParam().kind);
  if (GetParam().kind) {
    EXPECT_EQ(TextKindNamed(TextKindName(*GetParam().kind)), GetParam().kind);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KindNamed,
                         testing::Values(NameRow{"Subtitle", "subtitle", TextKind::kSubtitle},
                                         NameRow{"TextInCapitals", "TEXT", TextKind::kText},
                                         NameRow{"Lyrics", "Lyrics", TextKind::kLyrics},
                                         NameRow{"Other", "other", TextKind::kOther},
                                         NameRow{"APluralIsNoName", "subtitles", std::nullopt},
                                         NameRow{"NothingIsNoName", "", std::nullopt}),
                         RowName<NameRow>);

}  // namespace
