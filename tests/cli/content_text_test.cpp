/*
 * Checks the three ways a text entry's content, a parsed JSON value held as ContentValue, becomes
 * a string. CleanText gives the text a subtitle shows. It unpacks content that is itself JSON with
 * a string "text" member and strips the editor's tags and the brackets around a whole tagged run;
 * anything else it keeps as it stands. PlainText gives the script-style string of any value, with
 * arrays joined by commas, and ScriptNumberText writes a double the way script does. Each function
 * is driven by a table of named rows, compared one by one in a TEST_P.
 */
#include "draft/content_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/unit/row_name.h"

namespace {

// Builds a string value by hand, so these tests need no draft reader. Number and Of below do the
// same for numbers, for kinds with no payload, and for arrays.
ContentValue Text(std::string text) {
  ContentValue value;
  value.kind = ContentValue::Kind::kString;
  value.text = std::move(text);
  return value;
}

ContentValue Number(double number) {
  ContentValue value;
  value.kind = ContentValue::Kind::kNumber;
  value.number = number;
  return value;
}

ContentValue Of(ContentValue::Kind kind, std::vector<ContentValue> elements = {}) {
  ContentValue value;
  value.kind = kind;
  value.elements = std::move(elements);
  return value;
}

using Kind = ContentValue::Kind;
using namespace std::string_literals;

struct ContentRow {
  const char* name;
  ContentValue content;
  std::string text;
};

class CleanTextOf : public testing::TestWithParam<ContentRow> {};

// JSON content still gives its text when another member holds a number beyond a double. If the
// text ends in half a surrogate pair, that half becomes U+FFFD. Characters outside GBK come out as
// their UTF-8 bytes.
TEST_P(CleanTextOf, Row) { EXPECT_EQ(CleanText(GetParam().content), GetParam().text); }

// Tagged content loses its tags only when it parses as the editor's runs. Text after the last tag,
// an unclosed tag, or tags closed out of order leave the whole string as plain text. A space
// between two runs is kept, and so are foreign tags and words in angle brackets inside a run.
// Brackets go only when they wrap a whole run, so "[[笑]]" keeps one pair and "[笑] 好" keeps its
// own. Entities are decoded, while an unknown one such as &bogus; stays.
INSTANTIATE_TEST_SUITE_P(
    Table, CleanTextOf,
    testing::Values(
        ContentRow{"PlainTextIsTakenAsItStands", Text("你好, world"), "你好, world"},
        ContentRow{"JsonContentGivesItsText",
                   Text(R"({"text":"你好","styles":[{"range":[0,2],"size":5.0,)"
                        R"("font":{"path":"C:/f/zh-hans.ttf","id":""}}]})"),
                   "你好"},
        ContentRow{"JsonContentDecodesItsEscapes", Text(R"( {"text":"a\"b\nc\u4f60"} )"),
                   "a\"b\nc你"},
        ContentRow{"JsonContentWithoutTextIsTakenAsItStands", Text(R"({"styles":[]})"),
                   R"({"styles":[]})"},
        ContentRow{"JsonContentWhoseTextIsNoStringIsTakenAsItStands", Text(R"({"text":5})"),
                   R"({"text":5})"},
        ContentRow{"JsonContentWithHalfASurrogatePairAndAHugeNumberGivesItsText",
                   Text(R"({"text":"cut \ud83d","size":1e400,"styles":[-1e-400]})"), "cut \uFFFD"},
        ContentRow{"BrokenJsonContentIsTakenAsItStands", Text(R"({"text":"a")"), R"({"text":"a")"},
        ContentRow{"TaggedContentLosesItsTags",
                   Text(R"(<font id="" path="D:/fonts/zh-hans.ttf"><color=(1.000000, 1.000000, )"
                        R"(1.000000, 1.000000)><size=5.000000>你好</size></color></font>)"),
                   "你好"},
        ContentRow{"TaggedContentLosesTheBracketsAroundItsText",
                   Text("<font id=\"\" path=\"D:/f.ttf\"><size=5.0>[从前有座山]</size></font>"),
                   "从前有座山"},
        ContentRow{"EachTaggedRunLosesItsOwnBrackets",
                   Text("<size=5.0>[红]</size><size=6.0>[字 ]</size>"), "红字 "},
        ContentRow{"BracketsTypedInsideTheEditorsStay", Text("<size=5.0>[[笑]]</size>"), "[笑]"},
        ContentRow{"BracketsAroundPartOfTheTextStay", Text("<size=5.0>[笑] 好</size>"), "[笑] 好"},
        ContentRow{"EmptyBracketsGiveNothing", Text("<size=5.0>[]</size>"), ""},
        ContentRow{"BracketsOfPlainTextStay", Text("[笑]"), "[笑]"},
        ContentRow{
            "TaggedContentDecodesItsEntities",
            Text("<size=5.0>a &lt;b&gt; &amp; &quot;c&quot; &#20320;&#x597D; &bogus;</size>"),
            "a <b> & \"c\" 你好 &bogus;"},
        ContentRow{"TaggedContentKeepsItsLines", Text("<size=5.0>one\ntwo</size>"), "one\ntwo"},
        ContentRow{"TaggedRunsSideBySideAreJoined",
                   Text("<size=5.0><color=(1, 0, 0, 1)>红</color></size> <size=6.0>字</size>"),
                   "红 字"},
        ContentRow{"ForeignWordsInAngleBracketsStay",
                   Text(R"(<font id="" path="D:/f.ttf"><size=5.0>press <b> now</size></font>)"),
                   "press <b> now"},
        ContentRow{"ForeignTagsInsideTheEditorsStay", Text("<size=5.0><i>so</i> <br/></size>"),
                   "<i>so</i> <br/>"},
        ContentRow{"ComparisonsThatLookLikeTagsStay", Text("1 < 2 and 3 > 2"), "1 < 2 and 3 > 2"},
        ContentRow{"TextAfterTheLastTagMeansPlainText", Text("<b>bold</b> and more"),
                   "<b>bold</b> and more"},
        ContentRow{"AnUnclosedTagMeansPlainText", Text("<i>open"), "<i>open"},
        ContentRow{"TagsClosedOutOfOrderMeanPlainText", Text("<b><i>x</b></i>"), "<b><i>x</b></i>"},
        ContentRow{"AHeartIsNoTag", Text("<3 you>"), "<3 you>"},
        ContentRow{"CharactersGbkLacksAreKept", Text(R"({"text":"\ud83d\ude00 \u2603"})"),
                   "\xF0\x9F\x98\x80 \xE2\x98\x83"},
        ContentRow{"ANumberGivesItsScriptText", Number(12.5), "12.5"},
        ContentRow{"NullGivesNothing", Of(Kind::kNull), ""},
        ContentRow{"AnObjectGivesItsScriptText", Of(Kind::kObject), "[object Object]"}),
    RowName<ContentRow>);

// PlainText neither unpacks JSON nor strips tags. It flattens arrays recursively, and an inner
// null gives an empty field, so 1, "a", null, [2,3] and an object give "1,a,,2,3,[object Object]".
class PlainTextOf : public testing::TestWithParam<ContentRow> {};

// The "ab\0cd"s row uses the s suffix so the std::string really holds the NUL and what follows it;
// a plain literal would already stop at the NUL.
TEST_P(PlainTextOf, Row) { EXPECT_EQ(PlainText(GetParam().content), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Table, PlainTextOf,
    testing::Values(
        ContentRow{"MissingGivesNothing", Of(Kind::kMissing), ""},
        ContentRow{"NullGivesNothing", Of(Kind::kNull), ""},
        ContentRow{"TrueAndFalseAreWords", Of(Kind::kArray, {Of(Kind::kTrue), Of(Kind::kFalse)}),
                   "true,false"},
        ContentRow{"JsonContentIsNotUnpacked", Text(R"({"text":"a"})"), R"({"text":"a"})"},
        ContentRow{"TagsAreKept", Text("<size=5>a</size>"), "<size=5>a</size>"},
        ContentRow{"AnObjectIsItsClassTag", Of(Kind::kObject), "[object Object]"},
        ContentRow{"AnArrayJoinsItsElementsWithCommas",
                   Of(Kind::kArray, {Number(1), Text("a"), Of(Kind::kNull),
                                     Of(Kind::kArray, {Number(2), Number(3)}), Of(Kind::kObject)}),
                   "1,a,,2,3,[object Object]"},
        ContentRow{"AnEmptyArrayGivesNothing", Of(Kind::kArray), ""},
        ContentRow{"ThePlaceholderCharacterBecomesABackslash",
                   Text("a\xE2\x90\x80"
                        "b"),
                   "a\\b"},
        ContentRow{"TheTextEndsBeforeItsFirstNul", Text("ab\0cd"s), "ab"}),
    RowName<ContentRow>);

struct NumberRow {
  const char* name;
  double number;
  const char* text;
};

class ScriptNumberTextOf : public testing::TestWithParam<NumberRow> {};

// Compares the exact string, so every digit and the exponent's sign matter.
TEST_P(ScriptNumberTextOf, Row) { EXPECT_EQ(ScriptNumberText(GetParam().number), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptNumberTextOf,
    testing::Values(
        NumberRow{"ZeroIsZero", 0.0, "0"}, NumberRow{"NegativeZeroIsZero", -0.0, "0"},
        NumberRow{"AnIntegerHasNoPoint", 42, "42"},
        NumberRow{"AFractionHasItsDigits", -2.5, "-2.5"},
        NumberRow{"ShortestDigitsThatGiveTheNumberBack", 0.1, "0.1"},
        NumberRow{"ASumKeepsItsSeventeenDigits", 0.1 + 0.2, "0.30000000000000004"},
        NumberRow{"BelowTenToTheTwentyOneIntegersAreWrittenOut", 1e20, "100000000000000000000"},
        NumberRow{"FromTenToTheTwentyOneExponentForm", 1e21, "1e+21"},
        NumberRow{"AMillionthIsWrittenOut", 0.000001, "0.000001"},
        NumberRow{"BelowAMillionthExponentForm", 1.5e-7, "1.5e-7"},
        NumberRow{"TwoToTheFiftyThree", 9007199254740992.0, "9007199254740992"},
        NumberRow{"LargestDouble", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        NumberRow{"SmallestDouble", std::numeric_limits<double>::denorm_min(), "5e-324"},
        NumberRow{"InfinityIsAWord", std::numeric_limits<double>::infinity(), "Infinity"}),
    RowName<NumberRow>);

}  // namespace
