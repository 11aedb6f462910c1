#include "app/core/blank_trim.h"

#include <gtest/gtest.h>

#include "tests/unit/row_name.h"

namespace {

struct TrimRow {
  const char* name;
  std::string_view text;
  std::string_view trimmed;
};

class TrimBlanksGives : public testing::TestWithParam<TrimRow> {};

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
        TrimRow{"NulBytesAreOrdinaryCharacters", " a\0 "sv, "a\0"sv}),
    RowName<TrimRow>);

}  // namespace
