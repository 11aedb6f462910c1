// The cues of compound clips: where a clip's subtitles show on the main timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draft/cues.h"
#include "draft/draft_reader.h"
#include "tests/unit/row_name.h"

namespace {

// Builds one JSON member `"name":{"start":…,"duration":…}`. Start and duration are pasted in as
// raw text, so callers can also give "1e300", negative numbers or quoted strings to test how bad
// times are judged.
std::string TimeRange(const char* name, const char* start, const char* duration) {
  return std::string(R"(")") + name + R"(":{"start":)" + start + R"(,"duration":)" + duration + "}";
}

// A text-track segment that names text entry `id` and sits on its timeline from `start` for
// `duration`. Times are in microseconds, so "2000000" gives a cue that starts at 2000 ms.
std::string TextSegment(const char* id, const char* start, const char* duration) {
  return std::string(R"({"material_id":")") + id + R"(",)" +
         TimeRange("target_timerange", start, duration) + "}";
}

// A draft of one text entry per letter of `letters` (its text the letter, its id the letter in
// lower case), text tracks of segments, compound clips and the segments of a video track.
std::string DraftJson(const std::string& letters, const std::vector<std::string>& textTracks,
                      const std::string& clips = "", const std::string& videoSegments = "") {
  // Entries, clips and tracks are joined as plain text and read back through ReadDraftText, so
  // every change here must still give valid JSON.
  std::string json = R"({"materials":{"texts":[)";
  for (const char letter : letters) {
    // A comma goes before every entry but the first. The first is found because the string still
    // ends in the array's opening bracket.
    if (json.back() != '[') json += ",";
    // The id is the letter moved from upper to lower case, so `letters` must be upper-case ASCII
    // letters: "NM" gives entries n and m.
    json += R"({"id":")" + std::string(1, static_cast<char>(letter - 'A' + 'a')) +
            R"(","content":")" + std::string(1, letter) + R"("})";
  }
  // `clips` goes into materials.drafts. If it is empty, the array is empty and the draft has no
  // compound clips.
  json += R"(],"drafts":[)" + clips + R"(]},"tracks":[)";
  // A video track always comes first and holds the placings. Text track numbers given to BuildCues
  // skip it, so track 1 is the first element of `textTracks`.
  json += R"({"type":"video","segments":[)" + videoSegments + "]}";
  for (const std::string& track : textTracks)
    json += R"(,{"type":"text","segments":[)" + track + "]}";
  return json + "]}";
}

// An entry of materials.drafts that holds `draft` under `id`. Any `type` other than the default
// "combination" makes the entry no clip, as the row AnEntryOfMaterialsDraftsOfAnotherTypeIsNoClip
// expects.
std::string Clip(const char* id, const std::string& draft, const char* type = "combination") {
  return std::string(R"({"id":")") + id + R"(","type":")" + type + R"(","draft":)" + draft + "}";
}

// A segment that places a clip, named in extra_material_refs as the editor does; `more` adds
// members (source_timerange, speed).
std::string Placing(const char* clip, const char* start, const char* duration,
                    const std::string& more = "") {
  // The clip is named second in extra_material_refs, after "speed", and material_id does not name
  // it. The reader therefore has to search the refs for a known clip id.
  return std::string(R"({"material_id":"video","extra_material_refs":["speed",")") + clip +
         R"("],)" + TimeRange("target_timerange", start, duration) + more + "}";
}

// Starts with a comma so it can be passed straight to Placing as `more`.
std::string Source(const char* start, const char* duration) {
  return "," + TimeRange("source_timerange", start, duration);
}

// A clip whose subtitle N runs from 2 s to 4 s and M from 10 s to 11 s of its own timeline.
const std::string kClip = Clip("c", DraftJson("NM", {TextSegment("n", "2000000", "2000000") + "," +
                                                     TextSegment("m", "10000000", "1000000")}));

// Each cue becomes text@start-end in milliseconds followed by one space. No cues give "", and
// every other summary ends in a space.
std::string Summary(const std::vector<Cue>& cues) {
  std::string out;
  for (const Cue& cue : cues)
    out += cue.text + "@" + std::to_string(cue.start) + "-" + std::to_string(cue.end) + " ";
  return out;
}

// One table row. `track` is 0 to merge every text track together with the clips' cues, or else a
// 1-based text track number. `cues` is the expected Summary and `warnings` lists the expected
// warnings in order.
struct ClipRow {
  const char* name;
  std::string json;
  int track;
  std::string cues;
  std::vector<std::string> warnings;
};

class ClipCuesGive : public testing::TestWithParam<ClipRow> {};

TEST_P(ClipCuesGive, Row) {
  // ASSERT stops the row when the JSON itself cannot be read, so a broken builder shows the
  // reader's error rather than empty cues.
  const DraftReading reading = ReadDraftText(GetParam().json);
  ASSERT_TRUE(reading.draft) << reading.error;
  // In the bad-times row, a speed of 1e-300 leaves the placing valid but divides its cue times
  // into absurd values. Those cues are dropped with a warning of their own.
  const CueBuilding building = BuildCues(*reading.draft, GetParam().track);
  EXPECT_EQ(building.error, "");
  EXPECT_EQ(Summary(building.cues), GetParam().cues);
  EXPECT_EQ(building.warnings, GetParam().warnings);
}

// A chain of clips, each placed 1 s after the start of the timeline that holds it; the last one's
// subtitle Z runs from 0 to 1 s of its own timeline, so from `clips` seconds of the main one.
std::string ChainOf(std::size_t clips) {
  // Z sits at 0–1 s of the innermost draft. Each turn wraps the draft so far as clip "c", placed
  // at 1 s for 100 s with no source range, so each level moves Z 1 s later: ChainOf(2) gives
  // Z@2000-3000.
  std::string draft = DraftJson("Z", {TextSegment("z", "0", "1000000")});
  for (std::size_t i = 0; i < clips; ++i)
    draft = DraftJson("", {}, Clip("c", draft), Placing("c", "1000000", "100000000"));
  return draft;
}

// A placing at 20 s with source start 1 s moves N (2–4 s) to 21–23 s and M (10–11 s) to 29–30 s.
// At speed 2 from source 0, N becomes 20 + 2/2 = 21 to 22 s and M 25 to 25.5 s. A source range of
// 3 to 10.5 s cuts N to 3–4 s, shown at 0–1 s, and M to 10–10.5 s, shown at 7–7.5 s. A cue that
// only touches the range's edge gives nothing: N ends at 4 s, and a range starting there excludes
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipCuesGive,
    testing::Values(
        ClipRow{"ClipTimeShiftedByTheSegmentsStartLessItsSourceStart",
                DraftJson("A", {TextSegment("a", "0", "1000000")}, kClip,
                          Placing("c", "20000000", "10000000", Source("1000000", "12000000"))),
                0,
                "A@0-1000 N@21000-23000 M@29000-30000 ",
                {}},
        ClipRow{"TimesAndLengthsDividedByTheSpeed",
                DraftJson("", {}, kClip,
                          Placing("c", "20000000", "10000000",
                                  Source("0", "20000000") + R"(,"speed":2)")),
                0,
                "N@21000-22000 M@25000-25500 ",
                {}},
        ClipRow{
            "CuesCutToTheSourceRange",
            DraftJson("", {}, kClip, Placing("c", "0", "7500000", Source("3000000", "7500000"))),
            0,
            "N@0-1000 M@7000-7500 ",
            {}},
        ClipRow{"CuesOutsideTheSourceRangeGiveNothing",
                DraftJson("", {}, kClip,
                          Placing("c", "0", "5000000", Source("4000000", "6000000")) + "," +
                              Placing("c", "0", "5000000", Source("0", "2000000"))),
                0,
                "",
                {}},
        ClipRow{
            "ASpeedMissingOrNotPositiveIsOne",
            DraftJson("", {}, kClip,
                      Placing("c", "0", "5000000", Source("0", "5000000") + R"(,"speed":0)") + "," +
                          Placing("c", "100000000", "5000000",
                                  Source("0", "5000000") + R"(,"speed":-2)") +
                          "," + Placing("c", "200000000", "5000000", Source("0", "5000000"))),
            0,
            "N@2000-4000 N@102000-104000 N@202000-204000 ",
            {}},
        ClipRow{"WithoutSourceRangeTheClipShowsFromItsStartForTheSegmentsLength",
                DraftJson("", {}, kClip, Placing("c", "0", "5000000", R"(,"speed":2)")),
                0,
                "N@1000-2000 ",
                {}},
        ClipRow{"AClipNamedByMaterialId",
                DraftJson("", {}, kClip,
                          R"({"material_id":"c",)" +
                              TimeRange("target_timerange", "1000000", "20000000") + "}"),
                0,
                "N@3000-5000 M@11000-12000 ",
                {}},
        ClipRow{"AClipPlacedTwiceGivesItsCuesTwice",
                DraftJson("", {}, kClip,
                          Placing("c", "0", "3000000", Source("0", "3000000")) + "," +
                              Placing("c", "50000000", "3000000", Source("0", "3000000"))),
                0,
                "N@2000-3000 N@52000-53000 ",
                {}},
        ClipRow{"AnUnusedClipGivesNothing",
                DraftJson("A", {TextSegment("a", "0", "1000000")}, kClip),
                0,
                "A@0-1000 ",
                {}},
        ClipRow{
            "AnEntryOfMaterialsDraftsOfAnotherTypeIsNoClip",
            DraftJson("", {}, Clip("c", DraftJson("N", {TextSegment("n", "0", "1000000")}), "x"),
                      Placing("c", "0", "1000000")),
            0,
            "",
            {}},
        ClipRow{
            "ATrackNumberCountsTheMainTimelinesTextTracksAlone",
            DraftJson("AB", {TextSegment("a", "0", "1000000"), TextSegment("b", "0", "1000000")},
                      kClip, Placing("c", "0", "5000000", Source("0", "5000000"))),
            2,
            "B@0-1000 ",
            {}},
        ClipRow{"AClipInAClipPlacedTwiceOver", ChainOf(2), 0, "Z@2000-3000 ", {}},
        ClipRow{"ClipsAsDeepAsAllowed",
                ChainOf(kMaxClipDepth),
                0,
                "Z@" + std::to_string(kMaxClipDepth * 1000) + "-" +
                    std::to_string(kMaxClipDepth * 1000 + 1000) + " ",
                {}},
        ClipRow{"AClipTooDeepIsLeftOutWithAWarning", ChainOf(kMaxClipDepth + 1), 0, "", {[] {
                  // Builds the expected warning, which names the chain of clips from the outermost
                  // down, joined by ": ". The loop runs kMaxClipDepth + 1 times, so with a limit
                  // of 2 it would name "c" three times before " is nested in more than 2 compound
                  // clips".
                  std::string name;
                  for (std::size_t i = 0; i <= kMaxClipDepth; ++i)
                    name += std::string(i ? ": " : "") + "compound clip \"c\"";
                  return name + " is nested in more than " + std::to_string(kMaxClipDepth) +
                         " compound clips; its subtitles are left out";
                }()}},
        ClipRow{"WarningsInsideAClipNameTheClip",
                DraftJson("", {},
                          Clip("c", DraftJson("N", {TextSegment("n", "-5", "1") + "," +
                                                    TextSegment("q", "0", "1")})),
                          Placing("c", "0", "1000000")),
                0,
                "",
                {"compound clip \"c\": segment 1 of text track 1 has negative start; left out",
                 "compound clip \"c\": segment 2 of text track 1 names no text entry (material_id "
                 "\"q\"); left out"}},
        ClipRow{
            "SegmentsPlacingAClipWithBadTimesLeftOut",
            DraftJson("", {}, kClip,
                      R"({"extra_material_refs":["c"]},)" +
                          Placing("c", "0", "1000000", Source("-1", "1e300")) + "," +
                          Placing("c", "0", "1e300", R"(,"speed":1e-300)") + "," +
                          Placing("c", "0", "1000000",
                                  Source("0", "5000000") + R"(,"speed":1e-300)")),
            0,
            "",
            {R"(a segment placing compound clip "c" has missing start and missing duration; left out)",
             R"(a segment placing compound clip "c" has negative source start and absurd source duration; left out)",
             R"(a segment placing compound clip "c" has absurd duration; left out)",
             R"(a segment placing compound clip "c" puts subtitles at absurd times; they are left out)"}}),
    RowName<ClipRow>);

// A clip's cue keeps the kind of its entry; a template's cue has the kind of its first entry.
TEST(ClipCues, KeepTheKindOfTheirEntry) {
  // Inside the clip, entry l is lyrics and s is a subtitle. Template t lists s before l, so its
  // cue joins the texts in resource order with a newline and takes the subtitle kind of s.
  const DraftReading reading = ReadDraftText(DraftJson(
      "", {},
      Clip("c", R"({"materials":{"texts":[{"id":"l","type":"lyrics","content":"L"},)"
                R"({"id":"s","type":"subtitle","content":"S"}],"text_templates":[{"id":"t",)"
                R"("text_info_resources":[{"text_material_id":"s"},{"text_material_id":"l"}]}]},)"
                R"("tracks":[{"type":"text","segments":[)" +
                    TextSegment("l", "0", "1000") + "," + TextSegment("t", "5000", "1000") +
                    "]}]}"),
      Placing("c", "0", "10000")));
  ASSERT_TRUE(reading.draft) << reading.error;
  const CueBuilding building = BuildCues(*reading.draft, 0);
  // Two cues come out, l's at 0 and the template's at 5 ms. Both lie inside the placing of 0 to
  // 10000 µs.
  ASSERT_EQ(building.cues.size(), 2u);
  EXPECT_EQ(building.cues[0].kind, TextKind::kLyrics);
  EXPECT_EQ(building.cues[1].text, "S\nL");
  EXPECT_EQ(building.cues[1].kind, TextKind::kSubtitle);
}

// Placings multiply through clips in clips: a small draft could ask for more cues than memory
// holds.
TEST(ClipCues, StopAtTheirLimitWithAWarning) {
  // 320 placings of a clip of one cue, each a millisecond later, placed 320 times in turn: the
  // placings inside count too.
  std::string placings, outerPlacings;
  // The outer placings each last 320000 µs, i.e. 320 ms, enough to show all 320 inner placings 1
  // ms apart. That asks for 320 × 320 = 102400 cues.
  for (int i = 0; i < 320; ++i) {
    const std::string at = std::to_string(i * 1000);
    placings += (i ? "," : "") + Placing("c", at.c_str(), "1000");
    outerPlacings += (i ? "," : "") + Placing("c", at.c_str(), "320000");
  }
  const std::string inner = DraftJson("Z", {TextSegment("z", "0", "1000")});
  const std::string middle = DraftJson("", {}, Clip("c", inner), placings);
  const DraftReading reading = ReadDraftText(DraftJson("", {}, Clip("c", middle), outerPlacings));
  ASSERT_TRUE(reading.draft) << reading.error;
  const CueBuilding building = BuildCues(*reading.draft, 0);
  // One warning is expected, however many placings go past the limit.
  EXPECT_EQ(building.cues.size(), kMaxClipCues - 320);
  EXPECT_EQ(building.warnings, std::vector<std::string>{"compound clips give more than " +
                                                        std::to_string(kMaxClipCues) +
                                                        " subtitles; the rest are left out"});
}

TEST(HasTimeline, WhenTheDraftOrAClipItPlacesHasATextTrack) {
  // The lambda uses EXPECT because ASSERT cannot return from a lambda that yields a bool. A draft
  // that fails to read records the failure and gives false.
  const auto timed = [](const std::string& json) {
    const DraftReading reading = ReadDraftText(json);
    EXPECT_TRUE(reading.draft) << reading.error;
    return reading.draft && HasTimeline(*reading.draft);
  };
  // One text track with no segments already counts as a timeline. Text entries alone, on the next
  // line, do not.
  EXPECT_TRUE(timed(DraftJson("", {""})));
  EXPECT_FALSE(timed(DraftJson("A", {})));
  // A placed clip whose draft has a text track makes the main draft timed. The same clip unplaced
  // does not, and neither does a placed clip without a text track. ChainOf(3) shows the search
  // goes down through nested clips.
  EXPECT_TRUE(timed(DraftJson("A", {}, kClip, Placing("c", "0", "1"))));
  EXPECT_FALSE(timed(DraftJson("A", {}, kClip)));
  EXPECT_FALSE(timed(DraftJson("A", {}, Clip("c", DraftJson("N", {})), Placing("c", "0", "1"))));
  EXPECT_TRUE(timed(ChainOf(3)));
}

}  // namespace
