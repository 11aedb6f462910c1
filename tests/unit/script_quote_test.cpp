/*
 * Checks QuoteForScript against a table of rows, each giving an input text and the exact
 * single-quoted literal it must become. Each row runs as one parameterised test, named through
 * RowName. The rows fix these rules: backslashes, both kinds of quote, CR and LF are escaped, and
 * tab is left alone. A double-byte character whose second byte is a backslash or quote is copied
 * as it is. 0x80 and 0xFF count as characters of their own. A lead byte with no second byte
 * becomes '?', and NUL is written as \x00.
 */
#include "json/script_quote.h"
#include "tests/unit/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One table row: name becomes the test name, text is the input and literal is the whole expected
// output, surrounding quotes included.
struct QuoteRow {
  const char* name;
  Text text;
  Text literal;
};

// gtest looks this up to print a parameter, so failure messages show the row name instead of the
// raw bytes of its texts.
void PrintTo(const QuoteRow& row, std::ostream* out) { *out << row.name; }

class QuoteForScriptMakes : public testing::TestWithParam<QuoteRow> {};

TEST_P(QuoteForScriptMakes, Row) { EXPECT_EQ(QuoteForScript(GetParam().text), GetParam().literal); }

INSTANTIATE_TEST_SUITE_P(
    Table, QuoteForScriptMakes,
    testing::Values(
        QuoteRow{"EmptyQuotesForTheEmptyText", "", "''"},
        QuoteRow{"PlainTextUnchanged", "abc 1", "'abc 1'"},
        QuoteRow{"BackslashDoubledAndQuoteEscapedOnce", "x'y\\z", "'x\\'y\\\\z'"},
        QuoteRow{"DoubleQuotesEscaped", "\"a\"", "'\\\"a\\\"'"},
        QuoteRow{"LineBreaksAsLetters", "a\r\nb", "'a\\r\\nb'"},
        QuoteRow{"EscapedQuoteNotEscapedTwice", "\\'", "'\\\\\\''"},
        QuoteRow{"TabAndOtherControlsLeftAlone", "a\tb", "'a\tb'"},
        QuoteRow{"DoubleByteSecondBackslashKept", "\x95\x5C", "'\x95\x5C'"},
        QuoteRow{"BackslashAfterDoubleByteCharacterDoubled", "\x95\x5C\\", "'\x95\x5C\\\\'"},
        // 0x80 (the euro sign) and 0xFF are characters of their own.
        QuoteRow{"EuroSignBeforeEveryEscapedCharacter", "\x80\\\x80'\x80\"\x80\r\x80\n",
                 "'\x80\\\\\x80\\'\x80\\\"\x80\\r\x80\\n'"},
        QuoteRow{"ByteFFBeforeEveryEscapedCharacter", "\xFF\\\xFF'\xFF\"\xFF\r\xFF\n",
                 "'\xFF\\\\\xFF\\'\xFF\\\"\xFF\\r\xFF\\n'"},
        QuoteRow{"EuroSignAndFFAfterEscapedCharacters", "'\x80\\\xFF", "'\\'\x80\\\\\xFF'"},
        QuoteRow{"EuroSignAndFFAtTheEndKept", "a\x80\xFF", "'a\x80\xFF'"},
        // The conversion reads a lead byte and a quote as one character.
        QuoteRow{"QuoteAfterALeadByteIsItsSecondByte", "\x81'\xFE\\", "'\x81'\xFE\\'"},
        QuoteRow{"LoneLeadByteAtTheEndBecomesQuestionMark", "a\x95", "'a?'"},
        // "\000" is the NUL byte: an octal escape stops after three digits.
        QuoteRow{"NulAsAHexEscape", std::string("a\0001", 3), "'a\\x001'"},
        QuoteRow{"LeadByteBeforeNulBecomesQuestionMark", std::string("\x95\0'", 3), "'?\\x00\\''"}),
    RowName<QuoteRow>);

}  // namespace
