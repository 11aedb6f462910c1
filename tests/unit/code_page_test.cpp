// Texts cross between the system code page (GBK, code page 936) and UTF-16 with the Windows
// conversions' substitutions, on both builds.
#include "platform/code_page.h"
#include "platform/multibyte.h"
#include "tests/unit/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

enum class Direction { kBoth, kToWideOnly, kToMultiByteOnly };

struct CodePageRow {
  const char* name;
  std::string_view bytes;
  std::u16string_view wide;
  Direction direction;
};

void PrintTo(const CodePageRow& row, std::ostream* out) { *out << row.name; }

WideText Wide(std::u16string_view units) { return WideText(units.begin(), units.end()); }

class CodePageConverts : public testing::TestWithParam<CodePageRow> {};

TEST_P(CodePageConverts, BetweenBytesAndUtf16) {
  const CodePageRow& row = GetParam();
  if (row.direction != Direction::kToMultiByteOnly) {
    EXPECT_EQ(ToWide(row.bytes), Wide(row.wide));
  }
  if (row.direction != Direction::kToWideOnly) {
    EXPECT_EQ(ToMultiByte(Wide(row.wide)), row.bytes);
  }
}

// Windows maps some characters outside the code page to a look-alike inside it; the native
// build has no such table and writes "?".
#ifdef _WIN32
constexpr std::string_view kCapitalAWithGrave = "\xA8\xA4"sv;
#else
constexpr std::string_view kCapitalAWithGrave = "?"sv;
#endif

using enum Direction;

INSTANTIATE_TEST_SUITE_P(
    Table, CodePageConverts,
    testing::Values(
        CodePageRow{"AsciiAsItIs", "a1 {}"sv, u"a1 {}"sv, kBoth},
        CodePageRow{"NulCharacterKept", "a\0b"sv, u"a\0b"sv, kBoth},
        CodePageRow{"ChineseCharacter", "\xD6\xD0\xCE\xC4"sv, u"\u4E2D\u6587"sv, kBoth},
        CodePageRow{"FullWidthSpace", "\xA1\xA1"sv, u"\u3000"sv, kBoth},
        CodePageRow{"PinyinLetter", "\xA8\xA6"sv, u"\u00E9"sv, kBoth},
        CodePageRow{"EuroSignInOneByte", "\x80"sv, u"\u20AC"sv, kBoth},
        CodePageRow{"ByteFFAsPrivateCharacter", "\xFF"sv, u"\uF8F5"sv, kBoth},
        CodePageRow{"UserDefinedAreasAsPrivateCharacters",
                    "\xAA\xA1\xAF\xFE\xF8\xA1\xFE\xFE\xA1\x40\xA7\xA0"sv,
                    u"\uE000\uE233\uE234\uE4C5\uE4C6\uE765"sv, kBoth},
        CodePageRow{"LoneLeadByteAtTheEndAsQuestionMark", "a\x81"sv, u"a?"sv, kToWideOnly},
        CodePageRow{"LeadByteTakesAnInvalidTrailWithIt", "\x81\x20z"sv, u"?z"sv, kToWideOnly},
        CodePageRow{"LeadByteLeavesANulByte", "\x81\0z"sv, u"?\0z"sv, kToWideOnly},
        CodePageRow{"PairThenLoneLeadByte", "\x81\x81\x81"sv, u"\u4E96?"sv, kToWideOnly},
        CodePageRow{"CharacterOutsideTheCodePageAsQuestionMark", "a?b"sv, u"a\u0151b"sv,
                    kToMultiByteOnly},
        CodePageRow{"EachHalfOfASurrogatePairAsQuestionMark", "??"sv, u"\xD83D\xDE00"sv,
                    kToMultiByteOnly},
        CodePageRow{"LoneSurrogateAsQuestionMark", "?"sv, u"\xDE00"sv, kToMultiByteOnly},
        CodePageRow{"BackslashPlaceholderIsNotInTheCodePage", "?"sv, u"\u2400"sv, kToMultiByteOnly},
        CodePageRow{"CapitalAWithGrave", kCapitalAWithGrave, u"\u00C0"sv, kToMultiByteOnly}),
    RowName<CodePageRow>);

struct Utf8Row {
  const char* name;
  std::string_view utf8;
  std::u16string_view wide;
};

void PrintTo(const Utf8Row& row, std::ostream* out) { *out << row.name; }

class Utf8Converts : public testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8Converts, ToUtf16) { EXPECT_EQ(WideFromUtf8(GetParam().utf8), Wide(GetParam().wide)); }

// Each ill-formed piece becomes one U+FFFD on both builds. (Wine and the native build part on
// encoded surrogates, overlong three-byte forms and code points past U+10FFFF: no rows here.)
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Converts,
    testing::Values(
        Utf8Row{"EmptyText", ""sv, u""sv}, Utf8Row{"AsciiAsItIs", "a1 {\"x\"}"sv, u"a1 {\"x\"}"sv},
        Utf8Row{"ChineseCharacters", "\xE4\xB8\xAD\xE6\x96\x87"sv, u"\u4E2D\u6587"sv},
        Utf8Row{"FourByteCharacterAsSurrogatePair", "a\xF0\x9F\x98\x80"sv, u"a\xD83D\xDE00"sv},
        Utf8Row{"NulCharacterKept", "a\0b"sv, u"a\0b"sv},
        Utf8Row{"ByteThatStartsNothingAsReplacement",
                "a\xFF"
                "b"sv,
                u"a\uFFFDb"sv},
        Utf8Row{"LoneContinuationBytesOneReplacementEach", "\x80\x80"sv, u"\uFFFD\uFFFD"sv},
        Utf8Row{"SequenceCutShortAsOneReplacement", "\xE4\xB8z"sv, u"\uFFFDz"sv},
        Utf8Row{"SequenceCutShortAtTheEnd", "z\xE4\xB8"sv, u"z\uFFFD"sv},
        Utf8Row{"OverlongTwoByteFormOneReplacementPerByte", "\xC0\x80"sv, u"\uFFFD\uFFFD"sv}),
    RowName<Utf8Row>);

TEST(CodePage, EveryCharacterOfTheCodePageGoesBackToItsBytes) {
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const Text bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const WideText wide = ToWide(bytes);
      ASSERT_EQ(wide.size(), 1u) << std::hex << lead << trail;
      if (wide[0] != u'?') {
        ASSERT_EQ(ToMultiByte(wide), bytes) << std::hex << lead << trail;
      }
    }
  }
}

// The stepping rule asks the code page which bytes lead, and agrees with the conversion: a lead
// byte and the byte after it give one UTF-16 unit, any other byte one of its own.
TEST(CodePage, LeadBytesAreThoseTheConversionTakesAPairFrom) {
  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    const char c = static_cast<char>(byte);
    EXPECT_EQ(IsLeadByte(c), byte >= 0x81 && byte <= 0xFE) << std::hex << byte;
    EXPECT_EQ(ToWide(Text{c, 'a'}).size(), IsLeadByte(c) ? 1u : 2u) << std::hex << byte;
  }
}

}  // namespace
