/*
 * Table tests for IsJsonText, which must accept one value in strict JSON grammar over double-byte
 * code page text and reject everything else, script included. Values are judged by form only, so
 * lone surrogate escapes and numbers no double can hold pass. A text that is a single string
 * passes only if that string's decoded content passes in turn. Separate tests check very deep
 * nesting and IsJsonWideText, which judges 16-bit units.
 */
#include "json/json_check.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>

#include "tests/unit/row_name.h"

namespace {

struct GuardRow {
  const char* name;
  std::string text;
  bool accepted;
};

// Prints the name, since several texts hold NUL bytes or raw code page bytes that would print
// badly.
void PrintTo(const GuardRow& row, std::ostream* out) { *out << row.name; }

class IsJsonTextJudges : public testing::TestWithParam<GuardRow> {};

TEST_P(IsJsonTextJudges, Row) { EXPECT_EQ(IsJsonText(GetParam().text), GetParam().accepted); }

using namespace std::string_view_literals;

// 400 digits, far beyond the largest double; it is shared by a row that holds it as a bare value
// and a row that holds it inside a top-level string.
const std::string kLongInteger(400, '7');

// Top-level string rows trace the check on the decoded content. A string spelling {"a":[1]}
// passes. One spelling trace = 1 fails, also when its t is written as the escape u0074, so escapes
// are decoded before the check. One holding a quoted trace = 1 fails, so the check repeats on
// nested strings. A lone surrogate escape fails at top level, yet inside an inner array's string
// it passes. The NUL rows use sv literals, which keep the bytes after each NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, IsJsonTextJudges,
    testing::Values(
        GuardRow{"ObjectAccepted", R"({"materials":{"texts":[{"content":"a"}]}})", true},
        GuardRow{"PrettyPrintedWithLineBreaksAccepted",
                 "{\r\n\t\"a\": [1, 2.5e3, true, null]\r\n}\r\n", true},
        GuardRow{"NumberAccepted", "123", true},
        GuardRow{"EveryLiteralAccepted", "[true,false,null,-0,0.5,1E+2,1e-2,\"\"]", true},
        GuardRow{"EveryEscapeAccepted", R"(["\"\\\/\b\f\n\r\t\u00e9\uABCD"])", true},
        GuardRow{"EmptyContainersAccepted", R"([[],{},{"a":[]},[{}]])", true},
        GuardRow{"EmptyArrayAloneAccepted", "[]", true},
        GuardRow{"ChineseTextAccepted", "[\"\xD6\xD0\xCE\xC4\"]", true},
        // 0x9C 0x5C is one character; read byte by byte, its 0x5C would escape the quote.
        GuardRow{"DoubleByteCharacterEndingInBackslashBeforeQuoteAccepted",
                 "{\"a\":\"\xC9\xEE\x9C\x5C\"}", true},
        GuardRow{"DoubleByteCharacterEndingInBackslashDoesNotHideScript",
                 "[\"\x9C\x5C\", trace = 1, \"]", false},
        // Values the grammar allows whatever the engine makes of them: checked for form only.
        GuardRow{"HighSurrogateEscapeAloneAccepted", R"({"a":"\ud83d"})", true},
        GuardRow{"LowSurrogateEscapeAloneAccepted", R"({"a":"\udc00x"})", true},
        GuardRow{"SurrogatesInTheWrongOrderAccepted", R"(["\udc00\ud83d"])", true},
        GuardRow{"NumberBeyondADoubleAccepted", R"({"a":1e400,"b":-1E-400})", true},
        GuardRow{"IntegerOf400DigitsAccepted", "[" + kLongInteger + "]", true},
        GuardRow{"LoneSurrogateInsideATopLevelStringAccepted", R"("[\"\\ud83d\",\"\\udc00\"]")",
                 true},
        GuardRow{"BigNumbersInsideATopLevelStringAccepted", "\"[1e400," + kLongInteger + "]\"",
                 true},
        GuardRow{"EmptyArrayInsideATopLevelStringAccepted", R"("[]")", true},
        GuardRow{"EmptyTextRejected", "", false}, GuardRow{"OnlyBlanksRejected", " \r\n", false},
        GuardRow{"ScriptRejected", "trace = 1", false},
        GuardRow{"ScriptAfterObjectRejected", R"({"a":1}; trace = 1)", false},
        GuardRow{"ScriptAfterDraftRejected",
                 R"({"materials":{"texts":[]}}
trace = 1)",
                 false},
        GuardRow{"CallInsideArrayRejected", "[trace()]", false},
        GuardRow{"LineCommentRejected", "{} // x", false},
        GuardRow{"BlockCommentRejected", "[1 /* x */]", false},
        GuardRow{"SingleQuotedStringRejected", "['a']", false},
        GuardRow{"SingleQuotedNameRejected", "{'a':1}", false},
        GuardRow{"UnquotedNameRejected", "{a:1}", false},
        GuardRow{"TrailingCommaInArrayRejected", "[1,]", false},
        GuardRow{"TrailingCommaInObjectRejected", R"({"a":1,})", false},
        GuardRow{"MissingValueRejected", "[1,,2]", false},
        GuardRow{"MissingColonRejected", R"({"a" 1})", false},
        GuardRow{"MissingCommaRejected", "[1 2]", false},
        GuardRow{"ValueAsNameRejected", "{1:2}", false},
        GuardRow{"UnclosedArrayRejected", "[1", false},
        GuardRow{"MismatchedCloserRejected", "[1}", false},
        GuardRow{"ExtraCloserRejected", "[1]]", false},
        GuardRow{"NumberWithLeadingZeroRejected", "[01]", false},
        GuardRow{"NumberWithPlusSignRejected", "[+1]", false},
        GuardRow{"NumberWithoutIntegerDigitsRejected", "[.5]", false},
        GuardRow{"NumberWithoutFractionDigitsRejected", "[1.]", false},
        GuardRow{"NumberWithoutExponentDigitsRejected", "[1e]", false},
        GuardRow{"MinusAloneRejected", "[-]", false},
        GuardRow{"HexadecimalNumberRejected", "[0x10]", false},
        GuardRow{"InfinityRejected", "[Infinity]", false},
        GuardRow{"ShortenedLiteralRejected", "[tru]", false},
        GuardRow{"UnknownEscapeRejected", R"(["\x41"])", false},
        GuardRow{"ShortUnicodeEscapeRejected", R"(["\u12"])", false},
        GuardRow{"UnicodeEscapeWithoutHexDigitsRejected", R"(["\u12G4"])", false},
        GuardRow{"TabInsideAStringRejected", "[\"a\tb\"]", false},
        GuardRow{"UnclosedStringRejected", R"(["abc])", false},
        // A blank of script that JSON does not have.
        GuardRow{"FullWidthSpaceOutsideStringsRejected",
                 "[1,\xA1\xA1"
                 "2]",
                 false},
        GuardRow{"NulAfterDraftRejected", std::string("{}\0trace = 1"sv), false},
        GuardRow{"NulInsideAStringRejected", std::string("[\"a\0b\"]"sv), false},
        GuardRow{"NulBetweenValuesRejected", std::string("[1,\0 2]"sv), false},
        GuardRow{"StringSpellingJsonAccepted", R"("{\"a\":[1]}")", true},
        GuardRow{"StringSpellingScriptRejected", R"("trace = 1")", false},
        GuardRow{"StringSpellingEscapedScriptRejected", R"("\u0074race = 1")", false},
        GuardRow{"StringSpellingStringOfScriptRejected", R"("\"trace = 1\"")", false},
        GuardRow{"StringSpellingLoneSurrogateRejected", R"("\ud83d")", false},
        GuardRow{"StringInsideArrayIsPlainData", R"(["trace = 1"])", true}),
    RowName<GuardRow>);

// 200000 levels of arrays: balanced, they must pass, and unclosed, they must fail; a checker that
// recursed once per level would need that many stack frames.
TEST(IsJsonText, DeepNestingIsJudgedWithoutRecursion) {
  constexpr std::size_t kDepth = 200000;
  EXPECT_TRUE(IsJsonText(std::string(kDepth, '[') + std::string(kDepth, ']')));
  EXPECT_FALSE(IsJsonText(std::string(kDepth, '[')));
}

// Units no code page text gives, seen as the engine sees them.
TEST(IsJsonWideText, TakesScriptBlanksOnlyInsideStrings) {
  // Copies the text unit by unit from char16_t into WideChar, so the test can spell units that no
  // code page text produces.
  const auto wide = [](std::u16string_view text) {
    return std::basic_string<WideChar>(text.begin(), text.end());
  };
  // Each unit sits between tokens, where JSON allows only space, tab, CR and LF, so each text must
  // fail.
  EXPECT_FALSE(IsJsonWideText(wide(u"\uFEFF[]"))) << "byte order mark";
  EXPECT_FALSE(IsJsonWideText(wide(u"[1,\u00A02]"))) << "no-break space";
  EXPECT_FALSE(IsJsonWideText(wide(u"[1,\u20282]"))) << "line separator";
  // Spelled as an array because a u literal cannot hold the lone surrogate 0xD83D; inside a string
  // all four units, the surrogate included, must pass.
  const char16_t inString[] = {u'[', u'"', 0xFEFF, 0x00A0, 0x2028, 0xD83D, u'"', u']'};
  EXPECT_TRUE(IsJsonWideText(wide({inString, std::size(inString)})));
}

}  // namespace
