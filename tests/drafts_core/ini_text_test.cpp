/*
 * Checks IniValue, which finds the value of one key in one section of INI text, whether the text
 * is UTF-8, with or without a byte-order mark, or UTF-16LE.
 */
#include "drafts_window/core/ini_text.h"

#include <gtest/gtest.h>

#include "tests/unit/row_name.h"

namespace {

// UTF-16LE of an ASCII text, with its byte-order mark.
std::string Utf16(std::string_view ascii) {
  // FF FE is the UTF-16LE byte-order mark, and each ASCII character is followed by a zero byte.
  std::string out = "\xFF\xFE";
  for (const char c : ascii) out += std::string{c, '\0'};
  return out;
}

struct IniRow {
  const char* name;
  std::string text;
  std::optional<std::string> value;  // of [General] currentCustomDraftPath
};

class IniValueGives : public testing::TestWithParam<IniRow> {};

TEST_P(IniValueGives, Row) {
  EXPECT_EQ(IniValue(GetParam().text, "General", "currentCustomDraftPath"), GetParam().value);
}

// The rows show that section and key names ignore case and surrounding blanks, and that the value
// is trimmed and loses enclosing quotes. The last match wins, even across repeated sections. Lines
// starting with ; or # and lines without = are skipped, and a key before any section is not in
// General.
INSTANTIATE_TEST_SUITE_P(
    Table, IniValueGives,
    testing::Values(
        IniRow{
            "TheValueOfItsSection",
            "[Other]\ncurrentCustomDraftPath=no\n[General]\r\ncurrentCustomDraftPath=D:/Drafts\r\n",
            "D:/Drafts"},
        IniRow{"NamesIgnoringCaseAndBlanks", " [ general ] \n  CurrentCustomDraftPath  =  D:/A B  ",
               "D:/A B"},
        IniRow{"QuotesTakenOff", "[General]\ncurrentCustomDraftPath=\"D:\\Drafts\"\n",
               "D:\\Drafts"},
        IniRow{"TheLastWhereGivenTwice",
               "[General]\ncurrentCustomDraftPath=a\n[General]\ncurrentCustomDraftPath=b\n", "b"},
        IniRow{"CommentsAndOtherLinesSkipped",
               "[General]\n;currentCustomDraftPath=a\n#x\nnoise\ncurrentCustomDraftPath=b", "b"},
        IniRow{"AUtf8ByteOrderMarkSkipped",
               "\xEF\xBB\xBF[General]\ncurrentCustomDraftPath=D:/\xE8\x8D\x89\xE7\xA8\xBF",
               "D:/\xE8\x8D\x89\xE7\xA8\xBF"},
        IniRow{"Utf16Read", Utf16("[General]\r\ncurrentCustomDraftPath=D:/X\r\n"), "D:/X"},
        IniRow{"NothingOutsideTheSection", "currentCustomDraftPath=a\n[General]\n", std::nullopt},
        IniRow{"NothingInAnEmptyText", "", std::nullopt}),
    RowName<IniRow>);

}  // namespace
