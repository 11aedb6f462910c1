/*
 * Tests reading a draft's JSON into a Draft. ReadDraftText takes bytes in memory, ReadDraft a FILE
 * read in chunks, and ReadDraftFile a path, which it reads once more when the file ends early. The
 * reader accepts UTF-8 with or without a byte-order mark and UTF-16 with one. It keeps text
 * entries, text tracks, text templates, compound clips and the segments that place them. Each
 * failure comes back as a ReadFailure kind with a message, and corrupt JSON is reported at the
 * byte offset of the fault.
 */
#include "draft/draft_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

namespace {

using namespace std::string_literals;

struct ErrorRow {
  const char* name;
  std::string json;
  ReadFailure failure;
  std::string error;
};

class ReadingFailsFor : public testing::TestWithParam<ErrorRow> {};

// A failed reading must leave no draft, whatever its kind.
TEST_P(ReadingFailsFor, Row) {
  const DraftReading reading = ReadDraftText(GetParam().json);
  EXPECT_FALSE(reading.draft);
  // A raw NUL inside a string counts as a missing closing quotation mark at its own offset. A NUL
  // after the document counts as more text, at 26 right after the brace or at 27 past a newline.
  EXPECT_EQ(reading.failure, GetParam().failure);
  EXPECT_EQ(reading.error, GetParam().error);
}

// Text as Notepad's "Unicode" or PowerShell's `>` save it: UTF-16 with a byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

const std::string kEncrypted =
    "is encrypted: recent editor versions encrypt their drafts, and Quillmere cannot read them; "
    "the editor's own subtitle export, or an older copy of the draft, can give its subtitles";
const std::string kBeingSaved =
    "ends before its JSON does: the editor may still be writing it; try again once it has saved "
    "the draft";
// Base64 text over two lines joined by CRLF. The reader is expected to report it as encrypted even
// after a byte-order mark and blanks.
const std::string kBase64 =
    "U2FsdGVkX1+vupppZksvRf5pq5g5XjFRlipRkwB0K1Y96Qsv2Lm+31cmzaAILwyt\r\n"
    "yZGT0qmOz/7A0F4rSjl3eB2NdqVc+JxkeW0E9aXUg4OGkp+Qd8bP4bcTGGHKMU1q==";

// Byte offsets count from the file's first byte, byte-order mark included, and point at the faulty
// character past any blanks. After a UTF-8 mark, {"materials" {}} fails at 16, where the colon
// belongs. In the UTF-16 file {"旅":[1 2]} the 2 sits at byte 18: 2 bytes for the mark, then 2 for
// each unit. Text that ends inside a value, after a comma or before its last brace is being saved.
// A million opening brackets count as nested too deep instead.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingFailsFor,
    testing::Values(
        ErrorRow{"AnEmptyFile", "", ReadFailure::kEmpty, "is empty"},
        ErrorRow{"BlanksOnly", " \r\n", ReadFailure::kEmpty, "is empty"},
        ErrorRow{"AByteOrderMarkAndBlanksOnly", "\xEF\xBB\xBF \n", ReadFailure::kEmpty, "is empty"},
        ErrorRow{"AUtf16ByteOrderMarkAndBlanksOnly", Utf16(u" \r\n"), ReadFailure::kEmpty,
                 "is empty"},
        ErrorRow{"Base64Text", kBase64, ReadFailure::kEncrypted, kEncrypted},
        ErrorRow{"Base64TextAfterAByteOrderMarkAndBlanks", "\xEF\xBB\xBF\r\n " + kBase64,
                 ReadFailure::kEncrypted, kEncrypted},
        ErrorRow{"Base64TextSavedAsUtf16", Utf16(u"U2FsdGVkX1+vupppZksvRf5pq5g5XjFR"),
                 ReadFailure::kEncrypted, kEncrypted},
        ErrorRow{"BytesThatAreNoText", "\x8A\x03\xF1{\"materials\":1}", ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 0, there is something that is no JSON value"},
        ErrorRow{"AWordTooShortForBase64", "hello", ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 0, there is something that is no JSON value"},
        ErrorRow{"ACutInAString", R"({"materials":{"texts":[{"content":"ab)",
                 ReadFailure::kBeingSaved, kBeingSaved},
        ErrorRow{"ACutAfterAComma", R"({"materials":{"texts":[{},)", ReadFailure::kBeingSaved,
                 kBeingSaved},
        ErrorRow{"ACutInANumber", R"({"materials":{"texts":[1.)", ReadFailure::kBeingSaved,
                 kBeingSaved},
        ErrorRow{"ACutBeforeTheLastBrace", "{\"materials\":{\"texts\":[]}\r\n",
                 ReadFailure::kBeingSaved, kBeingSaved},
        ErrorRow{"ACutInAUtf16Draft", Utf16(u"{\"materials\":{\"texts\":[", true),
                 ReadFailure::kBeingSaved, kBeingSaved},
        ErrorRow{"BrokenJson", R"({"materials":{"texts":[}})", ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 23, there is something that is no JSON value"},
        ErrorRow{"BrokenJsonAfterAByteOrderMark", "\xEF\xBB\xBF{\"materials\" {}}",
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 16, the colon after a member's name is missing"},
        ErrorRow{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"materials\":{\"texts\":[]}}",
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 3, there is something that is no JSON value"},
        ErrorRow{"TwoByteOrderMarksSavedAsUtf16", Utf16(u"\uFEFF{\"materials\":{\"texts\":[]}}"),
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 2, there is something that is no JSON value"},
        ErrorRow{"BrokenJsonSavedAsUtf16", Utf16(u"{\"旅\":[1 2]}"), ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 18, a comma or the closing ] after an element is "
                 "missing"},
        ErrorRow{"TextAfterTheDocument", R"({"materials":{"texts":[]}} x)", ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 27, more text follows the end of the JSON document"},
        ErrorRow{"ANulAfterTheDocument", "{\"materials\":{\"texts\":[]}}\n\0"s,
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 27, more text follows the end of the JSON document"},
        ErrorRow{"ANulAndMoreAfterTheDocument", "{\"materials\":{\"texts\":[]}}\0{}"s,
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 26, more text follows the end of the JSON document"},
        ErrorRow{"ANulBetweenValues", "{\"materials\":\0{\"texts\":[]}}"s, ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 13, there is something that is no JSON value"},
        ErrorRow{"NoMaterials", R"({"tracks":[]})", ReadFailure::kNotADraft,
                 "has no array materials.texts"},
        ErrorRow{"TextsThatAreNoArray", R"({"materials":{"texts":{}}})", ReadFailure::kNotADraft,
                 "has no array materials.texts"},
        ErrorRow{"TextsReplacedByALaterMember",
                 R"({"materials":{"texts":[]},"materials":{"videos":[]}})", ReadFailure::kNotADraft,
                 "has no array materials.texts"},
        ErrorRow{"AnArrayRoot", R"([{"materials":{"texts":[]}}])", ReadFailure::kNotADraft,
                 "has no array materials.texts"},
        ErrorRow{"NestingTooDeep",
                 R"({"materials":{"texts":[{"content":)" + std::string(500, '[') +
                     std::string(500, ']') + "}]}}",
                 ReadFailure::kNotADraft, "is nested more than 500 levels deep"},
        ErrorRow{"HostileNesting", std::string(1000000, '['), ReadFailure::kNotADraft,
                 "is nested more than 500 levels deep"},
        ErrorRow{"HalfAPairBeforeABadEscape", R"({"materials":{"texts":[{"content":"\ud83d\x"}]}})",
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 41, a string holds an unknown escape or a control "
                 "character"},
        ErrorRow{"HalfAPairBeforeBadHexDigits",
                 R"({"materials":{"texts":[{"content":"\ud83d\udq00"}]}})", ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 41, a \\u escape in a string lacks its four hex "
                 "digits"},
        ErrorRow{"AStringWithAControlCharacter", "{\"materials\":{\"texts\":[\"a\tb\"]}}",
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 25, a string holds an unknown escape or a control "
                 "character"},
        ErrorRow{"AStringWithANul", "{\"materials\":{\"texts\":[\"a\0b\"]}}"s,
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 25, a string has no closing quotation mark"},
        ErrorRow{"ANumberWithoutFractionDigits", R"({"materials":{"texts":[1.]}})",
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 25, a number has no digits after its decimal point"},
        ErrorRow{"ANumberWithoutExponentDigits", R"({"materials":{"texts":[1e+]}})",
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 26, a number has no digits in its exponent"},
        ErrorRow{"ALoneMinus", R"({"materials":{"texts":[-]}})", ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 24, there is something that is no JSON value"},
        ErrorRow{"ANumberWithAPlusSign", R"({"materials":{"texts":[+1]}})", ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 23, there is something that is no JSON value"},
        ErrorRow{"ANumberWithALeadingZero", R"({"materials":{"texts":[01]}})",
                 ReadFailure::kCorrupt,
                 "is corrupt: at byte offset 24, a comma or the closing ] after an element is "
                 "missing"}),
    RowName<ErrorRow>);

// Values of valid JSON that a double or UTF-8 cannot hold as they stand: wherever they are in the
// draft, it is read. In a content they give what script gives; as a time they are kept for the
// cues to judge.
struct ValueRow {
  const char* name;
  std::string json;
  std::string text;  // the content's clean text
  // The start and duration expected from the value; nullopt where a string stands.
  std::optional<double> time;
};

class ReadingTakes : public testing::TestWithParam<ValueRow> {};

TEST_P(ReadingTakes, Row) {
  const std::string value = GetParam().json;
  // The value appears in an unrelated member, under a key holding a lone surrogate, as both times
  // of the segment, as the first entry's content, and twice in the second entry's array content.
  // It must therefore read wherever it falls, and the array gives its text twice, joined by a
  // comma.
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

// Numbers beyond a double become infinities, which script writes as "Infinity". Numbers nearer
// zero than the smallest double become zero. Digits and exponent are weighed together, so
// 0.000001e310 is 1e304, not infinity, and a zero with a 20-digit exponent stays 0. A lone
// surrogate becomes U+FFFD, and a high one before a full pair spoils only itself.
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

// Entries that are not objects stay as entries with missing content, so the others keep their
// places. A material_id that is not a string gives "", and a quoted start counts as missing. The
// "content" member inside "extra" and the video material's content are not taken.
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
  // [1,[null,{…}]] flattens to 1, then the inner array's empty null and "[object Object]", all
  // joined by commas.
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

// Both the repeated "texts" and the repeated "content" take the later value.
TEST(ReadDraft, TakesTheLastOfTwoMembersAsScriptDoes) {
  const DraftReading reading = ReadDraftText(
      R"({"materials":{"texts":[{"content":"old"}],"texts":[{"content":"a","content":"b"}]}})");
  ASSERT_TRUE(reading.draft) << reading.error;
  ASSERT_EQ(reading.draft->texts.size(), 1u);
  EXPECT_EQ(reading.draft->texts[0].content.text, "b");
}

// Each of the bytes \xFF, \xE4 and \xBD becomes U+FFFD here, which gives three replacement
// characters in the content.
TEST(ReadDraft, AcceptsAByteOrderMarkAndReplacesInvalidUtf8) {
  const DraftReading reading = ReadDraftText(
      "\xEF\xBB\xBF{\"materials\":{\"texts\":[{\"id\":\"\xB8\",\"content\":\"a\xFF\xE4\xBD"
      "b\"}]},\"tracks\":[{\"type\":\"text\",\"segments\":[{\"material_id\":\"\xB8\"}]}]}");
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->texts[0].content.text,
            "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  // Ids and material ids too: warnings name them.
  EXPECT_EQ(reading.draft->texts[0].id, "\uFFFD");
  EXPECT_EQ(reading.draft->textTracks.at(0).segments.at(0).materialId, "\uFFFD");
}

TEST(ReadDraft, KeepsNulCharactersOfStrings) {
  const DraftReading reading = ReadDraftText(R"({"materials":{"texts":[{"content":"a\u0000b"}]}})");
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->texts[0].content.text, "a\0b"s);
}

// The 200000-byte pad pushes the entries well past the first chunk. kCleanText keeps each entry's
// clean text but not the content's string.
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

// A file is read in chunks of 64 KiB; strings and numbers are read where they stand within one.
// Each value of a draft read across the border of two chunks, at every place, reads the same.
TEST(ReadDraft, ReadsValuesAcrossTwoChunks) {
  constexpr std::size_t kChunkSize = 1 << 16;
  const std::string tail =
      R"(","materials":{"texts":[{"id":"6F1B","content":"{\"text\":\"l\\u00e9ft \\\"a\\\"\"}"}]},)"
      R"("tracks":[{"type":"text","segments":[{"material_id":"6F1B",)"
      R"("target_timerange":{"start":1234567.25e1,"duration":-0.5e-3}}]}]})";
  // `{"pad":"` is 8 characters, so the tail starts at byte `pad`. Pad runs from kChunkSize -
  // tail.size(), where the tail ends at the border, to kChunkSize + 1, where the tail lies wholly
  // in the second chunk, so every split of the tail is read.
  for (std::size_t pad = kChunkSize - tail.size(); pad < kChunkSize + 2; ++pad) {
    const std::string json = R"({"pad":")" + std::string(pad - 8, 'x') + tail;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(json.data(), 1, json.size(), file);
    std::rewind(file);
    const DraftReading reading = ReadDraft(file, ContentKept::kValueToo);
    std::fclose(file);
    ASSERT_TRUE(reading.draft) << reading.error << " (" << pad << ")";
    ASSERT_EQ(reading.draft->texts.size(), 1u);
    EXPECT_EQ(reading.draft->texts[0].id, "6F1B");
    EXPECT_EQ(reading.draft->texts[0].content.text, R"({"text":"l\u00e9ft \"a\""})") << pad;
    EXPECT_EQ(reading.draft->texts[0].text, "l\u00e9ft \"a\"") << pad;
    const Segment& segment = reading.draft->textTracks.at(0).segments.at(0);
    EXPECT_EQ(segment.materialId, "6F1B");
    // 1234567.25e1 is 12345672.5. The negative duration is kept as read.
    EXPECT_EQ(segment.start, 12345672.5) << pad;
    EXPECT_EQ(segment.duration, -0.0005) << pad;
  }
}

// Strings are scanned a block of 16 bytes at a time and decoded over themselves: an escape at any
// place of a block, before or after others, gives the same characters.
TEST(ReadDraft, DecodesEscapesWhereverTheyFallInABlock) {
  const std::pair<std::string, std::string> escapes[] = {{R"(\n)", "\n"},
                                                         {R"(\")", "\""},
                                                         {R"(\u00e9)", "\u00e9"},
                                                         {R"(\ud83d\ude00)", "\U0001F600"},
                                                         {R"(\ud83d)", "\uFFFD"}};
  for (std::size_t before = 0; before < 40; ++before) {
    for (const auto& [escape, character] : escapes) {
      std::string json, expected;
      for (std::size_t i = 0; i < before; ++i) json += static_cast<char>('a' + i % 26);
      expected = json;
      for (const std::size_t after : {0, 1, 17, 35}) {
        json += escape + std::string(after, 'z');
        expected += character + std::string(after, 'z');
      }
      const DraftReading reading =
          ReadDraftText(R"({"materials":{"texts":[{"content":")" + json + R"("}]}})");
      ASSERT_TRUE(reading.draft) << reading.error;
      EXPECT_EQ(reading.draft->texts.at(0).content.text, expected) << json;
    }
  }
}

// Text templates and compound clips are kept with the segments that place the clips, on tracks of
// any type, whichever of `materials` and `tracks` comes first; other materials.drafts entries and
// the references of segments that name no clip go.
struct ClipOrderRow {
  const char* name;
  bool tracksFirst;
};

class ReadingKeepsCompoundClips : public testing::TestWithParam<ClipOrderRow> {};

// The first video segment names both c1 and c2 among its refs yet gives one placing, of c1. The
// one naming c3, of another type, gives none. c2 is placed through material_id by the third
// segment, whose missing duration and speed stay empty. Resource {"x":1} keeps its place as "". c2
// is kept although its draft has no materials.
TEST_P(ReadingKeepsCompoundClips, Row) {
  const std::string materials = R"("materials": {
      "texts": [{"id": "t", "content": "main"}],
      "text_templates": [{"id": "tpl", "text_info_resources": [{"text_material_id": "t"}, {"x": 1},
                                                               {"text_material_id": "u"}]}],
      "drafts": [
        {"draft": {"materials": {"texts": [{"id": "n", "content": "nested"}]},
                   "tracks": [{"segments": [{"material_id": "n",
                                             "target_timerange": {"start": 5, "duration": 6}}],
                               "type": "text"}]},
         "id": "c1", "type": "combination"},
        {"id": "c2", "type": "combination", "draft": {"tracks": []}},
        {"id": "c3", "type": "other", "draft": {"tracks": []}}]})";
  const std::string tracks = R"("tracks": [
      {"segments": [
         {"material_id": "v", "extra_material_refs": ["speed", "c1", "c2"], "speed": 2,
          "source_timerange": {"start": 1, "duration": 2},
          "target_timerange": {"start": 3, "duration": 4}},
         {"material_id": "v", "extra_material_refs": ["c3", "speed"]},
         {"material_id": "c2", "target_timerange": {"start": 9}}], "type": "video"},
      {"segments": [{"material_id": "tpl", "extra_material_refs": ["anim"]}], "type": "text"}])";
  // Both orders are checked, as placings may be read before the clips they name are known.
  const DraftReading reading = ReadDraftText(
      "{" + (GetParam().tracksFirst ? tracks + "," + materials : materials + "," + tracks) + "}");
  ASSERT_TRUE(reading.draft) << reading.error;
  const Draft& draft = *reading.draft;
  ASSERT_EQ(draft.templates.size(), 1u);
  EXPECT_EQ(draft.templates[0].id, "tpl");
  EXPECT_EQ(draft.templates[0].textIds, (std::vector<std::string>{"t", "", "u"}));
  ASSERT_EQ(draft.clips.size(), 2u);
  EXPECT_EQ(draft.clips[0].id, "c1");
  EXPECT_EQ(draft.clips[1].id, "c2");
  const Draft& nested = draft.clips[0].draft;
  ASSERT_EQ(nested.texts.size(), 1u);
  EXPECT_EQ(nested.texts[0].text, "nested");
  ASSERT_EQ(nested.textTracks.size(), 1u);
  EXPECT_EQ(nested.textTracks[0].segments.at(0).start, 5.0);
  ASSERT_EQ(draft.clipUses.size(), 2u);
  const ClipUse& first = draft.clipUses[0];
  EXPECT_EQ(first.clipId, "c1");
  EXPECT_EQ(first.start, 3.0);
  EXPECT_EQ(first.duration, 4.0);
  EXPECT_EQ(first.sourceStart, 1.0);
  EXPECT_EQ(first.sourceDuration, 2.0);
  EXPECT_EQ(first.speed, 2.0);
  EXPECT_EQ(draft.clipUses[1].clipId, "c2");
  EXPECT_EQ(draft.clipUses[1].start, 9.0);
  EXPECT_FALSE(draft.clipUses[1].duration);
  EXPECT_FALSE(draft.clipUses[1].speed);
  ASSERT_EQ(draft.textTracks.size(), 1u);
  EXPECT_EQ(draft.textTracks[0].segments.at(0).materialId, "tpl");
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingKeepsCompoundClips,
                         testing::Values(ClipOrderRow{"MaterialsFirst", false},
                                         ClipOrderRow{"TracksFirst", true}),
                         RowName<ClipOrderRow>);

// The loop wraps kMaxClipDepth + 1 clips around an empty draft. Walking down, the first
// kMaxClipDepth keep their drafts. The one below them is kept with tooDeep set and an empty draft,
// and the compound clip tests expect a warning naming it.
TEST(ReadDraft, KeepsCompoundClipsNestedTooDeepWithoutTheirDraft) {
  std::string json = R"({"materials":{"texts":[]},"tracks":[]})";
  for (std::size_t depth = 0; depth <= kMaxClipDepth; ++depth)
    json = R"({"materials":{"texts":[],"drafts":[{"id":"c","type":"combination","draft":)" + json +
           "}]}}";
  const DraftReading reading = ReadDraftText(json);
  ASSERT_TRUE(reading.draft) << reading.error;
  const Draft* draft = &*reading.draft;
  for (std::size_t depth = 1; depth <= kMaxClipDepth; ++depth) {
    ASSERT_EQ(draft->clips.size(), 1u) << depth;
    EXPECT_FALSE(draft->clips[0].tooDeep) << depth;
    draft = &draft->clips[0].draft;
  }
  ASSERT_EQ(draft->clips.size(), 1u);
  EXPECT_TRUE(draft->clips[0].tooDeep);
  EXPECT_TRUE(draft->clips[0].draft.texts.empty());
}

// A draft saved as UTF-16 reads as the same draft saved as UTF-8; half a surrogate pair becomes
// U+FFFD, as a broken UTF-8 sequence does.
struct Utf16Row {
  const char* name;
  bool bigEndian;
};

class Utf16DraftReads : public testing::TestWithParam<Utf16Row> {};

TEST_P(Utf16DraftReads, AsItsUtf8Form) {
  // The content holds an emoji, which is two UTF-16 units, and a lone \xD800, which becomes
  // U+FFFD. The CRLF after the document is accepted.
  const std::u16string draft =
      u"{\"materials\":{\"texts\":[{\"id\":\"旅\",\"content\":\"日记 😀 \xD800 end\"}]},"
      u"\"tracks\":[{\"type\":\"text\",\"segments\":[{\"material_id\":\"旅\","
      u"\"target_timerange\":{\"start\":1000,\"duration\":2000}}]}]}\r\n";
  const DraftReading reading = ReadDraftText(Utf16(draft, GetParam().bigEndian));
  ASSERT_TRUE(reading.draft) << reading.error;
  ASSERT_EQ(reading.draft->texts.size(), 1u);
  EXPECT_EQ(reading.draft->texts[0].id, "旅");
  EXPECT_EQ(reading.draft->texts[0].text, "日记 😀 \uFFFD end"s);
  const Segment& segment = reading.draft->textTracks.at(0).segments.at(0);
  EXPECT_EQ(segment.materialId, "旅");
  EXPECT_EQ(segment.duration, 2000.0);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf16DraftReads,
                         testing::Values(Utf16Row{"LittleEndian", false},
                                         Utf16Row{"BigEndian", true}),
                         RowName<Utf16Row>);

// The file of a draft: opened by its path, and read once more when it ends early, as while the
// editor writes it.
class DraftFile : public testing::Test {
 protected:
  // Each test uses draft.json in the fixture's scratch directory, and ReadDraftFile is given this
  // path.
  std::filesystem::path Path() const { return std::filesystem::path(dir_.File("draft.json")); }
  ScratchDirectory dir_;
};

const std::string kWholeDraft = R"({"materials":{"texts":[{"content":"saved"}]}})";

TEST_F(DraftFile, ReadsAWholeDraft) {
  dir_.Write("draft.json", kWholeDraft);
  const DraftReading reading = ReadDraftFile(Path(), ContentKept::kCleanText);
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->texts.at(0).text, "saved");
}

TEST_F(DraftFile, CannotOpenAMissingFile) {
  const DraftReading reading = ReadDraftFile(Path(), ContentKept::kCleanText);
  EXPECT_EQ(reading.failure, ReadFailure::kCannotOpen);
  // With the system's reason.
#ifdef _WIN32
  EXPECT_TRUE(reading.error.starts_with("cannot be opened: ")) << reading.error;
#else
  // The exact message is checked only off Windows; there only its prefix is.
  EXPECT_EQ(reading.error, "cannot be opened: no such file or directory");
#endif
}

TEST_F(DraftFile, ReadsADraftThatTheEditorFinishesMeanwhile) {
  dir_.Write("draft.json", kWholeDraft.substr(0, 20));
  // The thread completes the file 50 ms later. By then ReadDraftFile may already have met the
  // early end and be waiting to read again.
  std::thread editor([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    dir_.Write("draft.json", kWholeDraft);
  });
  const DraftReading reading = ReadDraftFile(Path(), ContentKept::kCleanText);
  // Joined before any ASSERT can return, since destroying a still-joinable std::thread calls
  // std::terminate.
  editor.join();
  ASSERT_TRUE(reading.draft) << reading.error;
  EXPECT_EQ(reading.draft->texts.at(0).text, "saved");
}

// With no one finishing the file, the second read also ends early, and the reading reports
// kBeingSaved.
TEST_F(DraftFile, SaysADraftThatStaysCutShortIsBeingSaved) {
  dir_.Write("draft.json", kWholeDraft.substr(0, 20));
  const DraftReading reading = ReadDraftFile(Path(), ContentKept::kCleanText);
  EXPECT_EQ(reading.failure, ReadFailure::kBeingSaved);
  EXPECT_EQ(reading.error, kBeingSaved);
}

}  // namespace
