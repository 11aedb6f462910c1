/*
 * Checks TrimBlanks against a table of byte strings, one parameterised test per row, named by
 * RowName. The rows show which blanks go and that they go only at the two ends. They also show
 * that the text is stepped character by character, so bytes that only look like a blank across two
 * characters stay. The rest cover a lone lead byte at the end, NUL bytes, and the single-byte
 * characters 0x80 and 0xFF.
 */
#include "app/core/blank_trim.h"

#include <gtest/gtest.h>

#include "tests/unit/row_name.h"

namespace {

// The string_view fields view literals, so rows need no storage. Rows built with sv literals keep
// embedded NUL bytes that a plain char pointer would cut at.
struct TrimRow {
  const char* name;
  std::string_view text;
  std::string_view trimmed;
};

class TrimBlanksGives : public testing::TestWithParam<TrimRow> {};

// Each row passes its text and expects exactly its trimmed bytes, compared as strings, not by
// character.
TEST_P(TrimBlanksGives, Row) { EXPECT_EQ(TrimBlanks(GetParam().text), GetParam().trimmed); }

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Table, TrimBlanksGives,
    testing::Values(
        TrimRow{"NothingForTheEmptyText", "", ""},
        TrimRow{"NothingForOnlyBlanks", " \xA1\xA1  \xA1\xA1", ""},
        TrimRow{"SpacesAndFullWidthSpacesGoneAtBothEnds", " \xA1\xA1 a b\xA1\xA1 \xA1\xA1", "a b"},
        TrimRow{"BlanksInsideKept", "a \xA1\xA1 b", "a \xA1\xA1 b"},
        TrimRow{"TabsAndLineBreaksAreNoBlanks", "\t a\r\n \r\n", "\t a\r\n \r\n"},
        TrimRow{"EmptyLastLineKept", "x\r\n", "x\r\n"},
        // 0xB0 0xA1 is one character; the 0xA1 after it starts the next one, with the space.
        TrimRow{"PairSplitAcrossCharactersIsNoBlank", "\xB0\xA1\xA1 ", "\xB0\xA1\xA1 "},
        TrimRow{"FullWidthSpaceAfterDoubleByteCharacterGone", "\xD6\xD0\xA1\xA1", "\xD6\xD0"},
        TrimRow{"LoneLeadByteAtTheEndCutAloneKeepingBlanksBeforeIt", "a  \xA1\xA1\xB0",
                "a  \xA1\xA1"},
        TrimRow{"LoneLeadByteAloneGivesNothing", "\xB0", ""},
        TrimRow{"NulBytesAreOrdinaryCharacters", " a\0 "sv, "a\0"sv},
        // 0x80 (the euro sign) and 0xFF are characters of their own, not lead bytes.
        TrimRow{"FullWidthSpaceAfterEuroSignGone", "5\x80\xA1\xA1", "5\x80"},
        TrimRow{"SpaceAfterEuroSignGone", "5\x80 ", "5\x80"},
        TrimRow{"BlanksAfterFFGone", "\xFF \xA1\xA1", "\xFF"},
        TrimRow{"BlanksBeforeEuroSignAndFFGone", " \xA1\xA1\x80\xFF", "\x80\xFF"},
        TrimRow{"EuroSignAndFFAtTheEndKeptWithTheBlanksBeforeThem", "a \x80 \xFF", "a \x80 \xFF"},
        TrimRow{"FullWidthSpaceBetweenEuroSignsKept", "\x80\xA1\xA1\x80", "\x80\xA1\xA1\x80"},
        TrimRow{"LoneLeadByteAfterEuroSignCutAlone", "\x80 \x81", "\x80 "}),
    RowName<TrimRow>);

}  // namespace
