/*
 * Checks SplitText against rows of text, separator and expected parts, compared as whole
 * TextArrays so count and order both matter. Empty text gives no parts. A leading separator or two
 * adjacent ones give empty parts, but a trailing separator adds none. The search steps over
 * double-byte characters, so a trail byte equal to the separator, or a separator that begins
 * inside such a character, is no split point. 0x80 and 0xFF are single characters and are never
 * lead bytes. Rows use one-byte "|", two-byte "\r\n" and kValueSeparator.
 */
#include "json/split_text.h"
#include "tests/unit/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

// One row: the text to split, the separator to split it at, and the parts expected in order.
struct SplitRow {
  const char* name;
  Text text;
  Text separator;
  TextArray parts;
};

// Prints only the row name when gtest reports a failing parameter.
void PrintTo(const SplitRow& row, std::ostream* out) { *out << row.name; }

class SplitTextGives : public testing::TestWithParam<SplitRow> {};

// TextArray equality fails on a missing or extra empty element as well as on wrong contents.
TEST_P(SplitTextGives, Row) {
  EXPECT_EQ(SplitText(GetParam().text, GetParam().separator), GetParam().parts);
}

// The real value separator, so those rows test SplitText with the separator the program uses.
const Text kSep(kValueSeparator);
// The first nine characters of the separator; a text ending in only this prefix must stay one part
// with the prefix kept.
const Text kSepStart = kSep.substr(0, 9);

INSTANTIATE_TEST_SUITE_P(
    Table, SplitTextGives,
    testing::Values(
        SplitRow{"NoElementForTheEmptyText", "", "|", {}},
        SplitRow{"OneElementWithoutSeparator", "abc", "|", {"abc"}},
        SplitRow{"ElementsBetweenSeparators", "a|bc|d", "|", {"a", "bc", "d"}},
        SplitRow{"EmptyFirstElementForLeadingSeparator", "|a", "|", {"", "a"}},
        SplitRow{"EmptyElementBetweenTwoSeparators", "a||b", "|", {"a", "", "b"}},
        SplitRow{"NoEmptyLastElementForTrailingSeparator", "a|b|", "|", {"a", "b"}},
        SplitRow{"OneEmptyElementForSeparatorAlone", "|", "|", {""}},
        SplitRow{"TwoEmptyElementsForTwoSeparatorsAlone", "||", "|", {"", ""}},
        SplitRow{"NamesAtCarriageReturnLineFeed", "a\r\nb\r\n\r\nc", "\r\n", {"a", "b", "", "c"}},
        SplitRow{"NoSplitAtLoneCarriageReturn", "a\rb\n", "\r\n", {"a\rb\n"}},
        SplitRow{"TrailByteEqualToSeparatorIsNoSeparator", "\x81|b", "|", {"\x81|b"}},
        SplitRow{"SeparatorAfterDoubleByteCharacter", "\x81||b", "|", {"\x81|", "b"}},
        SplitRow{"LeadByteAtTheEndKept", "a|\x81", "|", {"a", "\x81"}},
        SplitRow{"ValuesAtTheValueSeparator",
                 "x" + kSep + "\xC4\xEA" + kSep + "y",
                 kSep,
                 {"x", "\xC4\xEA", "y"}},
        SplitRow{"ValueSeparatorNotFoundInsideDoubleByteCharacter",
                 "\x81" + kSep + "y",
                 kSep,
                 {"\x81" + kSep + "y"}},
        // 0x80 (the euro sign) and 0xFF are characters of their own, not lead bytes.
        SplitRow{"SeparatorAfterEuroSign", "\x80|b", "|", {"\x80", "b"}},
        SplitRow{"SeparatorAfterFF", "a\xFF|\xFF", "|", {"a\xFF", "\xFF"}},
        SplitRow{"NamesAfterEuroSign", "\x80\r\n\xD2\xBB\r\nv", "\r\n", {"\x80", "\xD2\xBB", "v"}},
        SplitRow{"ValuesAfterEuroSign", "5\x80" + kSep + "x", kSep, {"5\x80", "x"}},
        SplitRow{"EuroSignAloneBetweenSeparators", "|\x80|", "|", {"", "\x80"}},
        SplitRow{"PartOfValueSeparatorAtTheEndKept", "x" + kSepStart, kSep, {"x" + kSepStart}}),
    RowName<SplitRow>);

}  // namespace
