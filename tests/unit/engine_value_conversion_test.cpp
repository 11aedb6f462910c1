// What an engine's answer becomes as a truth value, a text and a number: the standard automation
// conversions under the user's default locale, as the script control gives them.
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "platform/automation_call.h"
#include "platform/code_page.h"
#include "script_engine_fixture.h"
#include "tests/unit/row_name.h"

namespace {

// A null pointer, never a text: a row holding it expects the Eval call that asks for text to fail,
// and the test then skips the text comparison, so the pointer is only compared and never read.
constexpr const char* kNoText = nullptr;
// Three states, because a failed truth conversion is not the same as false: kNone means the call
// that asks for a truth value must fail, as it does for null, the empty string or 'abc'.
enum class Truth { kFalse, kTrue, kNone };
// An empty optional means the call that asks for a number must fail; a held value means it must
// succeed and give that value.
constexpr std::optional<double> kNoNumber;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// NaN never equals itself, so rows that expect it are checked with std::isnan instead of equality.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each expected field says both whether its conversion succeeds and, when it does, what it gives;
// name labels the row through RowName.
struct ConversionRow {
  const char* name;
  const char* script;
  const char* text;  // kNoText: the conversion fails
  Truth truth;
  std::optional<double> number;
};

// Failure messages show the script instead of the row's raw fields.
void PrintTo(const ConversionRow& row, std::ostream* out) { *out << row.script; }

// A function's text is its source under Wine's engine; MuJS keeps no source.
#ifdef _WIN32
constexpr const char* kFunctionText = "function (a) { return a; }";
#else
// Only the text of a function differs between the platforms; its truth and number conversions fail
// on both.
constexpr const char* kFunctionText = "function (a) { [byte code] }";
#endif

using EvalConverts = ScriptEngineTable<ConversionRow>;

// Evaluates the same script three times, once per result kind, so each conversion starts from its
// own result. The return of each CallByName must match whether the row expects a value, and the
// value is compared only when one is expected.
TEST_P(EvalConverts, ToTextTruthAndNumber) {
  const ConversionRow& row = GetParam();
  const WideText script = ToWide(row.script);
  CallResult text, truth, number;
  EXPECT_EQ(CallByName(engine_, "Eval", CallKind::kMethod, script, ResultKind::kText, text),
            row.text != kNoText);
  if (row.text != kNoText) {
    EXPECT_EQ(ToMultiByte(text.text), row.text);
  }

  EXPECT_EQ(CallByName(engine_, "Eval", CallKind::kMethod, script, ResultKind::kTruth, truth),
            row.truth != Truth::kNone);
  if (row.truth != Truth::kNone) {
    EXPECT_EQ(truth.truth, row.truth == Truth::kTrue);
  }

  EXPECT_EQ(CallByName(engine_, "Eval", CallKind::kMethod, script, ResultKind::kNumber, number),
            row.number.has_value());
  if (row.number && std::isnan(*row.number)) {
    EXPECT_TRUE(std::isnan(number.number));
  } else if (row.number) {
    // Exact equality holds for rows like 0.1 + 0.2 because the expected double comes from the same
    // arithmetic, not from the literal 0.3; only the text conversion rounds it to 0.3 at 15
    // digits.
    EXPECT_EQ(number.number, *row.number);
  }
}

using enum Truth;

// Worked cases: 1234567890123456 has 16 digits, so its text rounds to 15 and switches to exponent
// form, 1.23456789012346E+15. True gives -1 as both text and number. '&H1f' is hexadecimal 1f, 31,
// and '&O17' is octal 17, 15. [1, 2] becomes the text 1,2, which reads as 12 because the comma is
// taken as a group separator. '1e-400' underflows to 0 and so is false, while '1E999' overflows
// and fails.
INSTANTIATE_TEST_SUITE_P(
    Values, EvalConverts,
    testing::Values(
        // No value, null and booleans.
        ConversionRow{"VarStatementGivesNoValue", "var x = 1", "", kFalse, 0},
        ConversionRow{"UndefinedIsEmpty", "undefined", "", kFalse, 0},
        ConversionRow{"NullConvertsToNothing", "null", kNoText, kNone, kNoNumber},
        ConversionRow{"TrueIsMinusOne", "true", "-1", kTrue, -1},
        ConversionRow{"FalseIsZero", "false", "0", kFalse, 0},
        // Numbers: integers, then doubles with 15 significant digits.
        ConversionRow{"Zero", "0", "0", kFalse, 0},
        ConversionRow{"MinusOne", "-1", "-1", kTrue, -1},
        ConversionRow{"BeyondThirtyTwoBits", "2147483648", "2147483648", kTrue, 2147483648.0},
        ConversionRow{"Fraction", "12.5", "12.5", kTrue, 12.5},
        ConversionRow{"PointOnePlusPointTwoWithFifteenDigits", "0.1 + 0.2", "0.3", kTrue,
                      0.1 + 0.2},
        ConversionRow{"OneThirdWithFifteenDigits", "1 / 3", "0.333333333333333", kTrue, 1.0 / 3},
        ConversionRow{"FifteenDigitsInFixedForm", "123456789012345", "123456789012345", kTrue,
                      123456789012345.0},
        ConversionRow{"SixteenDigitsInExponentForm", "1234567890123456", "1.23456789012346E+15",
                      kTrue, 1234567890123456.0},
        ConversionRow{"TenToTheFifteenInExponentForm", "1e15", "1E+15", kTrue, 1e15},
        ConversionRow{"TenToTheTwentyOne", "1e21", "1E+21", kTrue, 1e21},
        ConversionRow{"TenThousandthInFixedForm", "0.0001", "0.0001", kTrue, 0.0001},
        ConversionRow{"HundredThousandthInExponentForm", "1e-5", "1E-05", kTrue, 1e-5},
        ConversionRow{"NegativeSmallFraction", "-1.5e-7", "-1.5E-07", kTrue, -1.5e-7},
        ConversionRow{"NaNIsTrue", "NaN", "NAN", kTrue, kNaN},
        ConversionRow{"Infinity", "1 / 0", "INF", kTrue, kInfinity},
        ConversionRow{"NegativeInfinity", "-1 / 0", "-INF", kTrue, -kInfinity},
        // Strings: truth values by name or by number, numbers as typed by people.
        ConversionRow{"EmptyStringIsNoTruthNorNumber", "''", "", kNone, kNoNumber},
        ConversionRow{"StringZero", "'0'", "0", kFalse, 0},
        ConversionRow{"StringOne", "'1'", "1", kTrue, 1},
        ConversionRow{"StringFraction", "'12.5'", "12.5", kTrue, 12.5},
        ConversionRow{"WordIsNoTruthNorNumber", "'abc'", "abc", kNone, kNoNumber},
        ConversionRow{"StringTrueIsTrueButNoNumber", "'true'", "true", kTrue, kNoNumber},
        ConversionRow{"StringFalseInAnyCase", "'fAlSe'", "fAlSe", kFalse, kNoNumber},
        ConversionRow{"HashTrue", "'#TRUE#'", "#TRUE#", kTrue, kNoNumber},
        ConversionRow{"TrueWithABlankIsNoTruth", "'true '", "true ", kNone, kNoNumber},
        ConversionRow{"NumberWithBlanksAround", "' 12 '", " 12 ", kTrue, 12},
        ConversionRow{"GroupSeparatorsIgnored", "'1,000.5'", "1,000.5", kTrue, 1000.5},
        ConversionRow{"StringWithExponent", "'-1.5E-3'", "-1.5E-3", kTrue, -0.0015},
        ConversionRow{"BareFraction", "'.5'", ".5", kTrue, 0.5},
        ConversionRow{"HexadecimalWithAmpersandH", "'&H1f'", "&H1f", kTrue, 31},
        ConversionRow{"OctalWithAmpersandO", "'&O17'", "&O17", kTrue, 15},
        ConversionRow{"ParenthesesMakeNegative", "'(5)'", "(5)", kTrue, -5},
        ConversionRow{"TrailingMinus", "'5-'", "5-", kTrue, -5},
        ConversionRow{"MinusOnBothSides", "'-5-'", "-5-", kNone, kNoNumber},
        ConversionRow{"ScriptHexadecimalIsNoNumber", "'0x10'", "0x10", kNone, kNoNumber},
        ConversionRow{"TwoDecimalPoints", "'1.5.5'", "1.5.5", kNone, kNoNumber},
        ConversionRow{"DigitsThenLetters", "'12abc'", "12abc", kNone, kNoNumber},
        ConversionRow{"ExponentWithoutDigits", "'1e'", "1e", kNone, kNoNumber},
        ConversionRow{"OverflowingNumber", "'1E999'", "1E999", kNone, kNoNumber},
        ConversionRow{"UnderflowingNumberIsZero", "'1e-400'", "1e-400", kFalse, 0},
        // Objects convert through their default value.
        ConversionRow{"PlainObject", "({})", "[object Object]", kNone, kNoNumber},
        ConversionRow{"ArrayOfOneNumber", "[5]", "5", kTrue, 5},
        ConversionRow{"EmptyArray", "[]", "", kNone, kNoNumber},
        ConversionRow{"ArrayOfTwoNumbersReadWithGroupSeparator", "[1, 2]", "1,2", kTrue, 12},
        ConversionRow{"ArrayOfTrue", "[true]", "true", kTrue, kNoNumber},
        ConversionRow{"Function", "(function (a) { return a; })", kFunctionText, kNone, kNoNumber},
        ConversionRow{"BooleanObjectAsBoolean", "new Boolean(false)", "0", kFalse, 0},
        ConversionRow{"ValueOfBeforeToString",
                      "({valueOf: function () { return 7; }, toString: function () { return "
                      "'ts'; }})",
                      "7", kTrue, 7},
        ConversionRow{"ValueOfGivingNull", "({valueOf: function () { return null; }})", kNoText,
                      kNone, kNoNumber},
        ConversionRow{"ValueOfThrowing", "({valueOf: function () { throw 1; }})", kNoText, kNone,
                      kNoNumber}),
    RowName<ConversionRow>);

}  // namespace
