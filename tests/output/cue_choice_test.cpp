/*
 * Tests ChooseCues and CountCues against one small draft, and ConvertDraftStream on a draft read
 * back from a temporary stream. A table runs each track and kind choice through both functions. It
 * checks the chosen texts in time order, how many cues of the chosen tracks fell outside the
 * chosen kinds, the counts per kind and the counts per text track. Further tests cover a draft
 * with texts but no tracks, a track number past the last, and a choice that leaves nothing to
 * write.
 */
#include "output/cue_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draft/draft_reader.h"
#include "output/conversion.h"
#include "tests/unit/row_name.h"

namespace {

// Two text tracks holding one entry of each kind (and one of an unknown type), and a video track.
constexpr const char* kDraft = R"({
  "tracks": [
    {"type": "video", "segments": [{"material_id": "S", "target_timerange": {"start": 0, "duration": 9}}]},
    {"type": "text", "segments": [
      {"material_id": "S", "target_timerange": {"start": 0, "duration": 1000}},
      {"material_id": "L", "target_timerange": {"start": 2000, "duration": 1000}}]},
    {"type": "text", "segments": [
      {"material_id": "T", "target_timerange": {"start": 1000, "duration": 1000}},
      {"material_id": "O", "target_timerange": {"start": 3000, "duration": 1000}},
      {"material_id": "S", "target_timerange": {"start": 4000, "duration": 1000}}]}],
  "materials": {"texts": [{"id": "S", "type": "subtitle", "content": "s"},
                          {"id": "T", "type": "text", "content": "t"},
                          {"id": "L", "type": "lyrics", "content": "l"},
                          {"id": "O", "type": "bubble", "content": "o"}]}})";

// On a read failure this records a test failure and returns an empty Draft, so the rest of the
// test still runs.
Draft ReadDraftOf(const std::string& json) {
  DraftReading reading = ReadDraftText(json);
  EXPECT_TRUE(reading.draft) << reading.error;
  return reading.draft ? *std::move(reading.draft) : Draft{};
}

// Starts from None because a default TextKinds selects every kind, as the first row shows.
TextKinds KindsOf(std::initializer_list<TextKind> kinds) {
  TextKinds set = TextKinds::None();
  for (const TextKind kind : kinds) set.Add(kind);
  return set;
}

struct ChoiceRow {
  const char* name;
  int track;
  TextKinds kinds;
  std::string texts;  // the cues' texts in time order
  std::size_t otherKinds;
  // Per-kind counts cover only the chosen track; the per-text-track counts cover every text track
  // but only the chosen kinds.
  std::vector<std::size_t> kindCounts;  // subtitle, text, lyrics, other
  std::vector<std::size_t> trackCounts;
};

class CuesChosen : public testing::TestWithParam<ChoiceRow> {};

// Track 0 means every text track; tracks are numbered among text tracks only, so the video track's
// segment is never counted.
TEST_P(CuesChosen, Row) {
  const Draft draft = ReadDraftOf(kDraft);
  ConversionOptions options;
  options.track = GetParam().track;
  options.kinds = GetParam().kinds;
  const CueChoice choice = ChooseCues(draft, options);
  std::string texts;
  // Segments sort by start: S@0, T@1000, L@2000, O@3000, S@4000 gives "stlos".
  for (const Cue& cue : choice.building.cues) texts += cue.text;
  EXPECT_EQ(texts, GetParam().texts);
  EXPECT_EQ(choice.otherKinds, GetParam().otherKinds);
  EXPECT_TRUE(choice.timed);

  const CueCounts counts = CountCues(draft, options);
  // Each content is one character, so the text length equals the cue count.
  EXPECT_EQ(counts.cues, GetParam().texts.size());
  EXPECT_EQ(std::vector<std::size_t>(counts.kinds.begin(), counts.kinds.end()),
            GetParam().kindCounts);
  EXPECT_EQ(counts.tracks, GetParam().trackCounts);
  EXPECT_EQ(counts.error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CuesChosen,
    testing::Values(
        ChoiceRow{
            "EveryKindOfEveryTrackByDefault", 0, TextKinds(), "stlos", 0, {2, 1, 1, 1}, {2, 3}},
        ChoiceRow{"SubtitlesOfEveryTrack",
                  0,
                  KindsOf({TextKind::kSubtitle}),
                  "ss",
                  3,
                  {2, 0, 0, 0},
                  {1, 1}},
        ChoiceRow{"TwoKinds",
                  0,
                  KindsOf({TextKind::kText, TextKind::kOther}),
                  "to",
                  3,
                  {0, 1, 0, 1},
                  {0, 2}},
        ChoiceRow{
            "TheUnknownTypeIsOther", 0, KindsOf({TextKind::kOther}), "o", 4, {0, 0, 0, 1}, {0, 1}},
        ChoiceRow{
            "OneTrackAndOneKind", 2, KindsOf({TextKind::kSubtitle}), "s", 2, {1, 0, 0, 0}, {1, 1}},
        ChoiceRow{
            "AKindThatATrackLacks", 1, KindsOf({TextKind::kText}), "", 2, {0, 0, 0, 0}, {0, 1}}),
    RowName<ChoiceRow>);

// Without tracks the texts come in materials order, filtered by kind and untimed, and there are no
// track counts.
TEST(CueChoice, GivesTheUntimedTextsOfTheKindsOfADraftWithoutTracks) {
  ConversionOptions options;
  options.kinds = KindsOf({TextKind::kLyrics, TextKind::kSubtitle});
  const Draft draft = ReadDraftOf(R"({"materials":{"texts":[{"type":"lyrics","content":"l"},
      {"type":"text","content":"t"},{"type":"subtitle","content":"s"}]}})");
  const CueChoice choice = ChooseCues(draft, options);
  EXPECT_FALSE(choice.timed);
  ASSERT_EQ(choice.building.cues.size(), 2u);
  EXPECT_EQ(choice.building.cues[0].text + choice.building.cues[1].text, "ls");
  const CueCounts counts = CountCues(draft, options);
  EXPECT_EQ(counts.cues, 2u);
  EXPECT_TRUE(counts.tracks.empty());
}

TEST(CueChoice, CountsNothingForATrackBeyondTheLast) {
  ConversionOptions options;
  options.track = 3;
  const CueCounts counts = CountCues(ReadDraftOf(kDraft), options);
  // Only two text tracks exist, so track 3 is reported as an error and no cue is counted.
  EXPECT_EQ(counts.error, "has 2 text tracks, not a track 3");
  EXPECT_EQ(counts.cues, 0u);
}

// A kind choice that leaves nothing is told apart from a draft without subtitles.
TEST(CueChoice, ConvertsNothingWhenNoCueIsOfTheKindsChosen) {
  ConversionOptions options;
  // Track 2 holds no lyrics (L is on track 1), so the choice leaves no cue.
  options.kinds = KindsOf({TextKind::kLyrics});
  options.track = 2;
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs(kDraft, file);
  std::rewind(file);
  const Conversion conversion = ConvertDraftStream(file, options);
  std::fclose(file);
  // No text is produced, and noSubtitles is set together with an error that names the kind choice.
  EXPECT_FALSE(conversion.text);
  EXPECT_TRUE(conversion.noSubtitles);
  EXPECT_EQ(conversion.error, "has no subtitles of the kinds chosen; nothing written for it");
}

}  // namespace
