/*
 * Checks the preview of the drafts window. PreviewRows picks a draft's cues by track and kind,
 * then numbers and times them; PreviewText joins their texts for copying; KindsOf maps the
 * window's KindChoice to the TextKinds an export uses; and TrackCount gives how many tracks can be
 * chosen. The drafts are read with ContentKept::kCleanText, under which a title stored as JSON
 * content shows as its plain text.
 */
#include "drafts_window/core/preview.h"

#include <gtest/gtest.h>

#include "draft/draft_reader.h"
#include "tests/unit/row_name.h"

namespace {

Draft DraftOf(const std::string& json) {
  DraftReading reading = ReadDraftText(json, ContentKept::kCleanText);
  EXPECT_TRUE(reading.draft) << reading.error;
  return reading.draft ? *std::move(reading.draft) : Draft{};
}

// Two text tracks: a subtitle on the first, a typed title and a two-line lyric on the second.
const Draft kTwoTracks = DraftOf(
    R"({"materials":{"texts":[{"id":"s","type":"subtitle","content":"Hello"},)"
    R"({"id":"t","type":"text","content":"{\"text\":\"Title\"}"},)"
    R"({"id":"l","type":"lyrics","content":"la\nla"}]},"tracks":[)"
    R"({"type":"text","segments":[{"material_id":"s","target_timerange":{"start":1500000,"duration":2000000}}]},)"
    R"({"type":"text","segments":[{"material_id":"t","target_timerange":{"start":0,"duration":1000}},)"
    R"({"material_id":"l","target_timerange":{"start":3723004000,"duration":1000}}]}]})");

std::string Summary(const std::vector<PreviewRow>& rows) {
  std::string out;
  for (const PreviewRow& row : rows)
    out += std::to_string(row.number) + "|" + row.start + "|" + row.end + "|" + row.text + "|" +
           std::string(TextKindName(row.kind)) + ";";
  return out;
}

struct PreviewCase {
  const char* name;
  int track;
  KindChoice kind;
  std::string rows;
};

class PreviewShows : public testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewShows, Row) {
  EXPECT_EQ(Summary(PreviewRows(kTwoTracks, GetParam().track, GetParam().kind)), GetParam().rows);
}

// Track 0 takes every track, merged by start time, while 1 and 2 each take one track, and numbers
// restart at 1 in every selection. Times are in microseconds: 1500000 shows as 00:00:01.500, and
// 3723004000 is 3723004 ms, or 01:02:03.004. A track number past the last gives no rows.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewShows,
    testing::Values(PreviewCase{"AllTracksByStartWithTheirKinds", 0, KindChoice::kAll,
                                "1|00:00:00.000|00:00:00.001|Title|text;"
                                "2|00:00:01.500|00:00:03.500|Hello|subtitle;"
                                "3|01:02:03.004|01:02:03.005|la\nla|lyrics;"},
                    PreviewCase{"TheFirstTrack", 1, KindChoice::kAll,
                                "1|00:00:01.500|00:00:03.500|Hello|subtitle;"},
                    PreviewCase{"TheSecondTrackNumberedFromOne", 2, KindChoice::kAll,
                                "1|00:00:00.000|00:00:00.001|Title|text;"
                                "2|01:02:03.004|01:02:03.005|la\nla|lyrics;"},
                    PreviewCase{"ATrackBeyondTheDraftsShowsNothing", 3, KindChoice::kAll, ""},
                    PreviewCase{"SubtitlesOfEveryTrack", 0, KindChoice::kSubtitles,
                                "1|00:00:01.500|00:00:03.500|Hello|subtitle;"},
                    PreviewCase{"TextsNumberedFromOne", 0, KindChoice::kTexts,
                                "1|00:00:00.000|00:00:00.001|Title|text;"},
                    PreviewCase{"LyricsOfTheSecondTrack", 2, KindChoice::kLyrics,
                                "1|01:02:03.004|01:02:03.005|la\nla|lyrics;"},
                    PreviewCase{"AKindThatTheTrackLacks", 1, KindChoice::kLyrics, ""}),
    RowName<PreviewCase>);

// The export takes the same kinds as the preview; "other" is no choice of the window's.
TEST(Preview, ChoosesTheKindsThatTheCommandLineNames) {
  EXPECT_TRUE(KindsOf(KindChoice::kAll).IsAll());
  for (const auto& [choice, kind] : {std::pair{KindChoice::kSubtitles, TextKind::kSubtitle},
                                     std::pair{KindChoice::kTexts, TextKind::kText},
                                     std::pair{KindChoice::kLyrics, TextKind::kLyrics}}) {
    // A set holding only the one kind that the choice names.
    TextKinds one = TextKinds::None();
    one.Add(kind);
    EXPECT_EQ(KindsOf(choice), one) << TextKindName(kind);
  }
}

TEST(Preview, OffersATrackChoiceForEachTextTrack) {
  // Only the two text tracks count, and an empty draft gives 0.
  EXPECT_EQ(TrackCount(kTwoTracks), 2u);
  EXPECT_EQ(TrackCount(Draft{}), 0u);
}

TEST(Preview, ShowsADraftWithoutTracksUntimed) {
  const Draft draft = DraftOf(R"({"materials":{"texts":[{"id":"a","content":"A"},)"
                              R"({"id":"e","content":" "},{"id":"b","content":"B"}]}})");
  // Without tracks the rows have no times and follow the order of the materials. The entry whose
  // content is a single space gives no row, so B is number 2.
  EXPECT_EQ(Summary(PreviewRows(draft, 0, KindChoice::kAll)), "1|||A|other;2|||B|other;");
}

// A draft with no text track of its own: a video segment places a compound clip whose text track
// shows a text template, 2 s into the clip, at 10 s.
TEST(Preview, ShowsTheSubtitlesOfCompoundClipsAndTextTemplatesTimed) {
  const Draft draft = DraftOf(
      R"({"materials":{"texts":[{"id":"a","content":"A"}],"drafts":[{"id":"c","type":"combination",)"
      R"("draft":{"materials":{"texts":[{"id":"x","content":"X"},{"id":"y","content":"Y"}],)"
      R"("text_templates":[{"id":"t","text_info_resources":[{"text_material_id":"x"},)"
      R"({"text_material_id":"y"}]}]},"tracks":[{"type":"text","segments":[{"material_id":"t",)"
      R"("target_timerange":{"start":2000000,"duration":1000000}}]}]}}]},)"
      R"("tracks":[{"type":"video","segments":[{"material_id":"v","extra_material_refs":["c"],)"
      R"("target_timerange":{"start":8000000,"duration":5000000}}]}]})");
  // The clip starts at 8 s and the template at 2 s within it, so the cue runs from 10 s to 11 s.
  // The template's two texts are joined by a line break, and text A, which no segment places,
  // gives no row.
  EXPECT_EQ(Summary(PreviewRows(draft, 0, KindChoice::kAll)),
            "1|00:00:10.000|00:00:11.000|X\nY|other;");
}

TEST(Preview, CopiesItsTextsOneCueALineWithWindowsLineBreaks) {
  // The lyric's own line break also becomes CRLF, and the text ends without a line break.
  EXPECT_EQ(PreviewText(PreviewRows(kTwoTracks, 0, KindChoice::kAll)),
            "Title\r\nHello\r\nla\r\nla");
  EXPECT_EQ(PreviewText({}), "");
}

}  // namespace
