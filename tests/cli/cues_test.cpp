/*
 * Tests BuildCues, which turns a draft's text tracks into millisecond cues ordered by start and
 * warns of each segment, entry or template resource it leaves out. It also tests UntimedTexts,
 * which lists every non-empty text without times. DraftOf writes each case as JSON and reads it
 * with ReadDraftText, so the cues come through the real reader. Every draft shares the entries of
 * kTexts and the templates of kTemplates.
 */
#include "draft/cues.h"

#include <gtest/gtest.h>

#include "draft/draft_reader.h"
#include "tests/unit/row_name.h"

namespace {

// Text templates of the entries of kTexts: one resource, two, and resources that name nothing.
const std::string kTemplates =
    R"({"id":"one","text_info_resources":[{"text_material_id":"a"}]},)"
    R"({"id":"two","text_info_resources":[{"text_material_id":"b"},{"text_material_id":"m"}]},)"
    R"({"id":"gaps","text_info_resources":[{"text_material_id":"zz"},{"text_material_id":"a"},)"
    R"({"text_material_id":"e"},{}]},)"
    R"({"id":"blank","text_info_resources":[{"text_material_id":"e"}]},)"
    R"({"id":"a","text_info_resources":[{"text_material_id":"b"}]})";

// A draft whose texts are given as JSON members and whose text tracks are lists of segments
// written as JSON objects; it has the templates of kTemplates.
Draft DraftOf(const std::string& texts, const std::vector<std::string>& tracks) {
  std::string json = R"({"materials":{"texts":[)" + texts + R"(],"text_templates":[)" + kTemplates +
                     R"(]},"tracks":[)";
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (i) json += ",";
    json += R"({"type":"text","segments":[)" + tracks[i] + "]}";
  }
  json += "]}";
  DraftReading reading = ReadDraftText(json);
  EXPECT_TRUE(reading.draft) << reading.error;
  // On a failed read the EXPECT has already recorded the failure, and an empty Draft lets the row
  // go on. *std::move moves the Draft out of the optional rather than copying it.
  return reading.draft ? *std::move(reading.draft) : Draft{};
}

std::string Segment(const char* id, const char* start, const char* duration) {
  return std::string(R"({"material_id":")") + id + R"(","target_timerange":{"start":)" + start +
         R"(,"duration":)" + duration + "}}";
}

// a is plain, b is JSON content, c is tagged, e is empty, and m holds an empty line and a CRLF, so
// each id reaches one cleaning rule.
const std::string kTexts = R"({"id":"a","content":"A"},{"id":"b","content":"{\"text\":\"B\"}"},)"
                           R"({"id":"c","content":"<size=5>C</size>"},{"id":"e","content":""},)"
                           R"({"id":"m","content":"one\n\n two \r\nthree"})";

std::string Summary(const std::vector<Cue>& cues) {
  std::string out;
  for (const Cue& cue : cues)
    out += cue.text + "@" + std::to_string(cue.start) + "-" + std::to_string(cue.end) + " ";
  return out;
}

struct CueRow {
  const char* name;
  std::vector<std::string> tracks;
  int track;
  std::string cues;
  std::vector<std::string> warnings;
};

class BuildCuesGives : public testing::TestWithParam<CueRow> {};

TEST_P(BuildCuesGives, Row) {
  // Every row shares these templates. "gaps", placed twice, warns once each for resources 1 and 4,
  // while resource 3 names the empty entry e and is skipped without a warning. Template "a" shares
  // its id with entry a, and the entry is taken.
  const CueBuilding building = BuildCues(DraftOf(kTexts, GetParam().tracks), GetParam().track);
  EXPECT_EQ(building.error, "");
  EXPECT_EQ(Summary(building.cues), GetParam().cues);
  EXPECT_EQ(building.warnings, GetParam().warnings);
}

// Times in microseconds round to the nearest millisecond, halves up, and the end is rounded from
// start + duration. A at 1499 + 1001 µs gives 1–3 ms, and B at 1500 + 999.5 µs gives 2–2, not the
// 2–3 a rounded duration would give. Cues with the same start keep track order: C of track 1 comes
// before B of track 2 at 5000 ms. A quoted start counts as missing, and a negative infinite
// duration counts as absurd, not negative.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildCuesGives,
    testing::Values(
        CueRow{"TracksMergedByStartTiesInTrackOrder",
               {Segment("a", "0", "1000000") + "," + Segment("c", "5000000", "1000"),
                Segment("b", "5000000", "1000") + "," + Segment("a", "2000000", "1000")},
               0,
               "A@0-1000 A@2000-2001 C@5000-5001 B@5000-5001 ",
               {}},
        CueRow{"OneTrackChosen",
               {Segment("a", "0", "1000"), Segment("b", "7000", "1000")},
               2,
               "B@7-8 ",
               {}},
        CueRow{"TimesRoundedToTheNearestMillisecond",
               {Segment("a", "1499", "1001") + "," + Segment("b", "1500", "999.5")},
               0,
               "A@1-3 B@2-2 ",
               {}},
        CueRow{"HundredsOfHoursKept",
               {Segment("a", "360000000000", "1000000")},
               0,
               "A@360000000-360001000 ",
               {}},
        CueRow{"EmptyTextGivesNoCue", {Segment("e", "0", "1000")}, 0, "", {}},
        CueRow{"LinesKeptWithoutEmptyOnes",
               {Segment("m", "0", "1000")},
               0,
               "one\n two \nthree@0-1 ",
               {}},
        CueRow{
            "SegmentNamingNothingLeftOut",
            {Segment("zz", "0", "1000") + "," + R"({"target_timerange":{"start":0,"duration":1}})" +
             "," + Segment("a", "0", "1000")},
            0,
            "A@0-1 ",
            {R"(segment 1 of text track 1 names no text entry (material_id "zz"); left out)",
             R"(segment 2 of text track 1 names no text entry (material_id ""); left out)"}},
        CueRow{
            "ATemplateOfOneResourceGivesItsText", {Segment("one", "0", "1000")}, 0, "A@0-1 ", {}},
        CueRow{"ATemplateOfTwoResourcesGivesOneCueOfBothTexts",
               {Segment("two", "0", "1000")},
               0,
               "B\none\n two \nthree@0-1 ",
               {}},
        CueRow{
            "ATemplatesResourcesThatNameNothingLeftOutOnce",
            {Segment("gaps", "0", "1000") + "," + Segment("gaps", "2000", "1000")},
            0,
            "A@0-1 A@2-3 ",
            {R"(resource 1 of text template "gaps" names no text entry (text_material_id "zz"); left out)",
             R"(resource 4 of text template "gaps" names no text entry (text_material_id ""); left out)"}},
        CueRow{"ATemplateOfEmptyTextsGivesNoCue", {Segment("blank", "0", "1000")}, 0, "", {}},
        CueRow{"AnEntryCountsBeforeATemplateOfItsId", {Segment("a", "0", "1000")}, 0, "A@0-1 ", {}},
        CueRow{"BadTimesLeftOut",
               {Segment("a", "-1", "1000") + "," + R"({"material_id":"b"})" + "," +
                Segment("c", "0", "1e300") + "," + Segment("a", "\"0\"", "-5") + "," +
                Segment("a", "1e400", "-1e400")},
               1,
               "",
               {"segment 1 of text track 1 has negative start; left out",
                "segment 2 of text track 1 has missing start and missing duration; left out",
                "segment 3 of text track 1 has absurd duration; left out",
                "segment 4 of text track 1 has missing start and negative duration; left out",
                "segment 5 of text track 1 has absurd start and absurd duration; left out"}}),
    RowName<CueRow>);

// A track number past the last gives an error rather than warnings. The message uses "track" only
// for a count of one and the plural otherwise.
TEST(BuildCues, RefusesATrackBeyondTheLast) {
  EXPECT_EQ(BuildCues(DraftOf(kTexts, {Segment("a", "0", "1")}), 2).error,
            "has 1 text track, not a track 2");
  EXPECT_EQ(BuildCues(DraftOf(kTexts, {}), 1).error, "has 0 text tracks, not a track 1");
}

// Entry x has no content and is placed twice, yet only one warning comes. It names the entry by
// its 1-based place in the texts array.
TEST(BuildCues, WarnsOfAnEntryWithoutContentOnce) {
  const CueBuilding building = BuildCues(
      DraftOf(R"({"id":"x"})", {Segment("x", "0", "1") + "," + Segment("x", "5", "1")}), 0);
  EXPECT_EQ(building.cues.size(), 0u);
  EXPECT_EQ(building.warnings, std::vector<std::string>{"text entry 1 has no content"});
}

// Entries keep the order of the texts array, each at 0-0. e, whose content is empty, gives no cue
// and no warning, while x, which has no content, is warned of as entry 6.
TEST(UntimedTexts, FollowsTheArrayLeavingOutEmptyTexts) {
  const CueBuilding building = UntimedTexts(DraftOf(kTexts + R"(,{"id":"x"})", {}));
  EXPECT_EQ(Summary(building.cues), "A@0-0 B@0-0 C@0-0 one\n two \nthree@0-0 ");
  EXPECT_EQ(building.warnings, std::vector<std::string>{"text entry 6 has no content"});
}

}  // namespace
