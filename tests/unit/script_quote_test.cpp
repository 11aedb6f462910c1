#include "json/script_quote.h"
#include "tests/unit/row_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct QuoteRow {
  const char* name;
  Text text;
  Text literal;
};

void PrintTo(const QuoteRow& row, std::ostream* out) { *out << row.name; }

class QuoteForScriptMakes : public testing::TestWithParam<QuoteRow> {};

TEST_P(QuoteForScriptMakes, Row) { EXPECT_EQ(QuoteForScript(GetParam().text), GetParam().literal); }

INSTANTIATE_TEST_SUITE_P(
    Table, QuoteForScriptMakes,
    testing::Values(QuoteRow{"EmptyQuotesForTheEmptyText", "", "''"},
                    QuoteRow{"PlainTextUnchanged", "abc 1", "'abc 1'"},
                    QuoteRow{"BackslashDoubledAndQuoteEscapedOnce", "x'y\\z", "'x\\'y\\\\z'"},
                    QuoteRow{"DoubleQuotesEscaped", "\"a\"", "'\\\"a\\\"'"},
                    QuoteRow{"LineBreaksAsLetters", "a\r\nb", "'a\\r\\nb'"},
                    QuoteRow{"EscapedQuoteNotEscapedTwice", "\\'", "'\\\\\\''"},
                    QuoteRow{"TabAndOtherControlsLeftAlone", "a\tb", "'a\tb'"},
                    QuoteRow{"DoubleByteSecondBackslashKept", "\x95\x5C", "'\x95\x5C'"},
                    QuoteRow{"BackslashAfterDoubleByteCharacterDoubled", "\x95\x5C\\",
                             "'\x95\x5C\\\\'"},
                    QuoteRow{"LoneLeadByteAtTheEndKept", "a\x95", "'a\x95'"}),
    RowName<QuoteRow>);

}  // namespace
