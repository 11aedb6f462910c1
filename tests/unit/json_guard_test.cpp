/*
 * Table tests for the IsJsonText declared in app/core/json_guard.h. The rows cover accepted JSON,
 * double-byte text whose second byte is 0x5C, script placed before, after or inside JSON, common
 * forms that are not JSON, and top-level strings whose content is checked again. A last test feeds
 * 200000 nested brackets.
 */
#include "app/core/json_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/row_name.h"

namespace {

// text is a view, and it stays valid because every row points at a string literal with static
// storage.
struct GuardRow {
  const char* name;
  std::string_view text;
  bool accepted;
};

class IsJsonTextJudges : public testing::TestWithParam<GuardRow> {};

TEST_P(IsJsonTextJudges, Row) { EXPECT_EQ(IsJsonText(GetParam().text), GetParam().accepted); }

using namespace std::string_view_literals;

// The NUL row needs the sv literal: a plain literal turned into a string_view would end at the NUL
// and leave only {}, which is valid JSON and would pass.
INSTANTIATE_TEST_SUITE_P(
    Table, IsJsonTextJudges,
    testing::Values(
        GuardRow{"ObjectAccepted", R"({"materials":{"texts":[{"content":"a"}]}})", true},
        GuardRow{"PrettyPrintedWithLineBreaksAccepted",
                 "{\r\n\t\"a\": [1, 2.5e3, true, null]\r\n}\r\n", true},
        GuardRow{"NumberAccepted", "123", true},
        GuardRow{"ChineseTextAccepted", "[\"\xD6\xD0\xCE\xC4\"]", true},
        // 0x9C 0x5C is one character; read byte by byte, its 0x5C would escape the quote.
        GuardRow{"DoubleByteCharacterEndingInBackslashBeforeQuoteAccepted",
                 "{\"a\":\"\xC9\xEE\x9C\x5C\"}", true},
        GuardRow{"DoubleByteCharacterEndingInBackslashDoesNotHideScript",
                 "[\"\x9C\x5C\", trace = 1, \"]", false},
        GuardRow{"EmptyTextRejected", "", false}, GuardRow{"OnlyBlanksRejected", " \r\n", false},
        GuardRow{"ScriptRejected", "trace = 1", false},
        GuardRow{"ScriptAfterObjectRejected", R"({"a":1}; trace = 1)", false},
        GuardRow{"CallInsideArrayRejected", "[trace()]", false},
        GuardRow{"CommentRejected", "{} // x", false},
        GuardRow{"SingleQuotesRejected", "{'a':1}", false},
        GuardRow{"UnquotedNameRejected", "{a:1}", false},
        GuardRow{"TrailingCommaRejected", "[1,]", false},
        GuardRow{"NumberWithLeadingZeroRejected", "[01]", false},
        GuardRow{"NumberWithoutExponentDigitsRejected", "[1e]", false},
        GuardRow{"ScriptAfterNulRejected", "{}\0trace = 1"sv, false},
        GuardRow{"StringSpellingJsonAccepted", R"("{\"a\":[1]}")", true},
        GuardRow{"StringSpellingScriptRejected", R"("trace = 1")", false},
        GuardRow{"StringSpellingEscapedScriptRejected", R"("\u0074race = 1")", false},
        GuardRow{"StringSpellingStringOfScriptRejected", R"("\"trace = 1\"")", false},
        GuardRow{"StringInsideArrayIsPlainData", R"(["trace = 1"])", true}),
    RowName<GuardRow>);

// Balanced nesting must pass and unclosed nesting must fail at a depth where recursing once per
// level would need 200000 stack frames.
TEST(IsJsonText, DeepNestingIsJudgedWithoutRecursion) {
  constexpr std::size_t kDepth = 200000;
  EXPECT_TRUE(IsJsonText(std::string(kDepth, '[') + std::string(kDepth, ']')));
  EXPECT_FALSE(IsJsonText(std::string(kDepth, '[')));
}

}  // namespace
