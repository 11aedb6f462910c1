/*
 * Exercises the write side of JsonDocument. Each case loads JSON text, runs one write while a
 * ScriptLog records the scripts sent, and checks the last statement, the returned truth value and
 * the document's JSON text afterwards. WriteSends covers writes that change the document, while
 * WriteRefuses covers statements the engine rejects, which must return false and leave the
 * document unchanged. The plain-text tests, including an exhaustive run over short byte sequences,
 * check that quoting always keeps a text inside one script literal, so text that looks like script
 * is stored rather than run. The SetNumber rows cover number formatting and non-finite values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

#include "json/json_document.h"
#include "platform/code_page.h"
#include "platform/engine_calls.h"
#include "tests/unit/row_name.h"

namespace {

using Write = std::function<bool(JsonDocument&)>;

// Records every script text sent while it lives.
class ScriptLog {
 public:
  // The listener captures this and the destructor clears it, so a ScriptLog must not outlive its
  // scope.
  ScriptLog() {
    SetScriptListener([this](const Text& script) { sent_.push_back(script); });
  }
  ~ScriptLog() { SetScriptListener(nullptr); }
  // Copying is deleted because a copy would share the captured pointer, and its destructor would
  // clear the listener as well.
  ScriptLog(const ScriptLog&) = delete;
  ScriptLog& operator=(const ScriptLog&) = delete;

  const TextArray& Sent() const { return sent_; }
  // Gives an empty text when nothing was sent, so a write that sends no script compares as "".
  Text Last() const { return sent_.empty() ? Text() : sent_.back(); }

 private:
  TextArray sent_;
};

// A document loaded from JSON text. Member names are in alphabetical order so that both engines
// (one keeps insertion order, the other sorts) serialise them alike.
void Load(JsonDocument& doc, const char* json) { ASSERT_TRUE(doc.Parse(json, false)) << json; }

// Evaluates a condition in the document's engine, where the root is da and str_Code is defined, to
// inspect the raw values that GetText would convert.
bool Holds(JsonDocument& doc, const Text& condition) {
  return EvalTruth(doc.GetEngine(), condition);
}

// What AddArrayMember sends for the resolved path `p`: the array guard, then the insertion.
Text AddStatement(const Text& p, const Text& insertion) {
  // For p = "da.list" and insertion ".push('v')" this gives the Array test, "{ da.list = new
  // Array() }" and then "da.list.push('v')". Any non-array target is therefore replaced by an
  // empty array before the insertion.
  return "if (Object.prototype.toString.call(" + p + ") != '[object Array]') { " + p +
         " = new Array() } " + p + insertion;
}

// One write: the document before, the statement it sends last, what it returns (nullopt where
// that is the engine's conversion of an object or array) and the document after.
struct WriteRow {
  const char* name;
  const char* before;
  Write write;
  // Compared with the last script only; earlier scripts such as the path test are not checked
  // here.
  Text statement;
  std::optional<bool> result;
  const char* after;
};

// Lets gtest print a row by its name.
void PrintTo(const WriteRow& row, std::ostream* out) { *out << row.name; }

class WriteSends : public testing::TestWithParam<WriteRow> {};

// Load runs before the log exists, and the log ends with its block. So only the write's own
// scripts are recorded, and the final GetJsonText cannot become the last script.
TEST_P(WriteSends, Row) {
  const WriteRow& row = GetParam();
  JsonDocument doc;
  Load(doc, row.before);
  bool result;
  {
    ScriptLog log;
    result = row.write(doc);
    EXPECT_EQ(log.Last(), row.statement);
  }
  // Checked only where the row states a result.
  if (row.result) {
    EXPECT_EQ(result, *row.result);
  }
  EXPECT_EQ(doc.GetJsonText(""), row.after);
}

// A plain text becomes a single-quoted literal, with quote and backslash escaped, whose
// backslashes the engine then swaps for str_Code. With json true, an existing object is merged
// through get__extend, and a missing member is set by eval. Rows show the result follows the
// stored value, not the success of the write: the text "x'y\z" gives false, 42 and 0.1 give true.
INSTANTIATE_TEST_SUITE_P(
    Examples, WriteSends,
    testing::Values(
        WriteRow{"SetValueQuotesAPlainText", "{\"a\":\"old\"}",
                 [](JsonDocument& d) { return d.SetValue("a", "x'y\\z", false); },
                 "da.a = 'x\\'y\\\\z'.replace(/\\\\/g, str_Code)", false, "{\"a\":\"x'y\\z\"}"},
        WriteRow{"SetValueMergesIntoAnObject", "{\"cfg\":{\"a\":1}}",
                 [](JsonDocument& d) { return d.SetValue("cfg", "{b:1}", true); },
                 "da.cfg = get__extend(da.cfg, {b:1})", std::nullopt,
                 "{\"cfg\":{\"a\":1,\"b\":1}}"},
        WriteRow{"SetValueEvaluatesIntoAMissingMember", "{}",
                 [](JsonDocument& d) { return d.SetValue("cfg", "{b:1}", true); },
                 "da.cfg = eval({b:1})", std::nullopt, "{\"cfg\":{\"b\":1}}"},
        WriteRow{"SetExpressionStoresTheExpressionsValue", "{\"n\":1}",
                 [](JsonDocument& d) { return d.SetExpression("n", "6*7"); }, "da.n = eval(6*7)",
                 true, "{\"n\":42}"},
        WriteRow{"AddArrayMemberAppendsAText", "{\"list\":[1,2,3]}",
                 [](JsonDocument& d) { return d.AddArrayMember("abc", "list", false, false); },
                 "if (Object.prototype.toString.call(da.list) != '[object Array]') { da.list = new "
                 "Array() } da.list.push('abc')",
                 std::nullopt, "{\"list\":[1,2,3,\"abc\"]}"},
        WriteRow{"SetArrayMemberReplacesByScript", "{\"list\":[1,2,3]}",
                 [](JsonDocument& d) { return d.SetArrayMember(2, "list", "7", true); },
                 "da.list[2] = 7", true, "{\"list\":[1,2,7]}"},
        WriteRow{"RemoveArrayMemberSplicesTheFirst", "{\"list\":[1,2,3]}",
                 [](JsonDocument& d) { return d.RemoveArrayMember(0, "list"); },
                 "da.list.splice(0, 1)", std::nullopt, "{\"list\":[2,3]}"},
        WriteRow{"DeleteRemovesANestedMember", "{\"a\":{\"b\":1,\"c\":2}}",
                 [](JsonDocument& d) { return d.Delete("a.b"); }, "delete da.a.b", true,
                 "{\"a\":{\"c\":2}}"},
        WriteRow{"SetNumberWritesTheNumberText", "{\"n\":1}",
                 [](JsonDocument& d) { return d.SetNumber("n", 0.1); }, "da.n = 0.1", true,
                 "{\"n\":0.1}"}),
    RowName<WriteRow>);

// A path already starting with "da." is kept on an existing member but prefixed again on a missing
// one, so that write fails. Merging needs an object target: an array or string target is replaced
// through eval. A quoted script value is evaluated twice, so '1+1' stores 2.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, WriteSends,
    testing::Values(
        WriteRow{"SetValueOnARootPrefixedMissingMemberPrefixesTwiceAndFails", "{}",
                 [](JsonDocument& d) { return d.SetValue("da.x", "v", false); },
                 "da.da.x = 'v'.replace(/\\\\/g, str_Code)", false, "{}"},
        WriteRow{"SetValueWithoutThePrefixCreatesTheMember", "{}",
                 [](JsonDocument& d) { return d.SetValue("x", "v", false); },
                 "da.x = 'v'.replace(/\\\\/g, str_Code)", false, "{\"x\":\"v\"}"},
        WriteRow{"SetValueOnTheRootPrefixedExistingMemberKeepsThePath", "{\"x\":\"1\"}",
                 [](JsonDocument& d) { return d.SetValue("da.x", "1", false); },
                 "da.x = '1'.replace(/\\\\/g, str_Code)", true, "{\"x\":\"1\"}"},
        WriteRow{"SetValueAsTextReplacesAnObject", "{\"o\":{\"a\":1}}",
                 [](JsonDocument& d) { return d.SetValue("o", "", false); },
                 "da.o = ''.replace(/\\\\/g, str_Code)", false, "{\"o\":\"\"}"},
        WriteRow{"SetValueMergesNestedObjectsAndArrays",
                 "{\"cfg\":{\"a\":\"x\",\"b\":{\"p\":1},\"c\":[\"u\"],\"d\":2}}",
                 [](JsonDocument& d) {
                   // The merge replaces a and d, merges b's members, appends to c's array, and
                   // adds e.
                   return d.SetValue("cfg", "{a:'y', b:{q:2}, c:['v'], d:3, e:true}", true);
                 },
                 "da.cfg = get__extend(da.cfg, {a:'y', b:{q:2}, c:['v'], d:3, e:true})",
                 std::nullopt,
                 "{\"cfg\":{\"a\":\"y\",\"b\":{\"p\":1,\"q\":2},\"c\":[\"u\",\"v\"],\"d\":3,"
                 "\"e\":true}}"},
        WriteRow{"SetValueMergesAnEmptyValueAsAnEmptyObject", "{\"cfg\":{\"a\":1}}",
                 [](JsonDocument& d) { return d.SetValue("cfg", "", true); },
                 "da.cfg = get__extend(da.cfg, {})", std::nullopt, "{\"cfg\":{\"a\":1}}"},
        WriteRow{"SetValueReplacesAnArrayInsteadOfMerging", "{\"list\":[1]}",
                 [](JsonDocument& d) { return d.SetValue("list", "[9]", true); },
                 "da.list = eval([9])", std::nullopt, "{\"list\":[9]}"},
        WriteRow{"SetValueReplacesAStringByAnObject", "{\"s\":\"t\"}",
                 [](JsonDocument& d) { return d.SetValue("s", "{b:1}", true); },
                 "da.s = eval({b:1})", std::nullopt, "{\"s\":{\"b\":1}}"},
        WriteRow{"SetValueEvaluatesAStringValueAgain", "{}",
                 [](JsonDocument& d) { return d.SetValue("n", "'1+1'", true); },
                 "da.n = eval('1+1')", true, "{\"n\":2}"},
        WriteRow{"AddArrayMemberReplacesAnObjectByAnArray", "{\"o\":{\"a\":1}}",
                 [](JsonDocument& d) { return d.AddArrayMember("1", "o", true, false); },
                 AddStatement("da.o", ".push(1)"), std::nullopt, "{\"o\":[1]}"},
        WriteRow{"AddArrayMemberReplacesAStringByAnArray", "{\"s\":\"t\"}",
                 [](JsonDocument& d) { return d.AddArrayMember("v", "s", false, false); },
                 AddStatement("da.s", ".push('v')"), std::nullopt, "{\"s\":[\"v\"]}"},
        WriteRow{"AddArrayMemberCreatesAMissingArray", "{}",
                 [](JsonDocument& d) { return d.AddArrayMember("v", "list", false, false); },
                 AddStatement("da.list", ".push('v')"), std::nullopt, "{\"list\":[\"v\"]}"},
        WriteRow{"AddArrayMemberAtFrontUnshifts", "{\"list\":[1,2]}",
                 [](JsonDocument& d) { return d.AddArrayMember("0", "list", true, true); },
                 AddStatement("da.list", ".unshift(0)"), std::nullopt, "{\"list\":[0,1,2]}"},
        WriteRow{"AddArrayMemberOfNoScriptStillReplacesByAnEmptyArray", "{\"s\":\"t\"}",
                 [](JsonDocument& d) { return d.AddArrayMember("", "s", true, false); },
                 AddStatement("da.s", ".push()"), std::nullopt, "{\"s\":[]}"},
        WriteRow{"AddArrayMemberOfAnUndefinedNameLeavesAnEmptyArrayAndFails", "{\"s\":\"t\"}",
                 [](JsonDocument& d) { return d.AddArrayMember("nothing", "s", true, false); },
                 AddStatement("da.s", ".push(nothing)"), false, "{\"s\":[]}"},
        WriteRow{"SetArrayMemberOnAnObjectSetsTheIndexMember", "{\"o\":{}}",
                 [](JsonDocument& d) { return d.SetArrayMember(3, "o", "x", false); },
                 "da.o[3] = 'x'", false, "{\"o\":{\"3\":\"x\"}}"},
        WriteRow{"RemoveArrayMemberAtMinusOneRemovesTheLast", "{\"list\":[1,2,3]}",
                 [](JsonDocument& d) { return d.RemoveArrayMember(-1, "list"); },
                 "da.list.splice(-1, 1)", std::nullopt, "{\"list\":[1,2]}"},
        WriteRow{"DeleteOfAMissingMemberIsTrue", "{\"a\":1}",
                 [](JsonDocument& d) { return d.Delete("b"); }, "delete da.b", true, "{\"a\":1}"},
        WriteRow{"SetNumberZeroWritesAndIsFalse", "{\"n\":1}",
                 [](JsonDocument& d) { return d.SetNumber("n", 0); }, "da.n = 0", false,
                 "{\"n\":0}"}),
    RowName<WriteRow>);

// Statements that fail in the engine: the result is false and the document stays as it was.
struct RefusedRow {
  // The statement is checked as the last script sent, as in WriteRow.
  const char* name;
  Write write;
  Text statement;
};

// Lets gtest print a row by its name.
void PrintTo(const RefusedRow& row, std::ostream* out) { *out << row.name; }

class WriteRefuses : public testing::TestWithParam<RefusedRow> {};

// Gives the refused writes both an array (list) and a string (s) to target.
constexpr char kRefusedBefore[] = "{\"list\":[1,2,3],\"s\":\"t\"}";

// The log starts after Load, and the document must match kRefusedBefore afterwards, so a failing
// statement must change nothing.
TEST_P(WriteRefuses, Row) {
  const RefusedRow& row = GetParam();
  JsonDocument doc;
  Load(doc, kRefusedBefore);
  ScriptLog log;
  EXPECT_FALSE(row.write(doc));
  EXPECT_EQ(log.Last(), row.statement);
  EXPECT_EQ(doc.GetJsonText(""), kRefusedBefore);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each statement fails in the engine. da.no is undefined below a missing member. An empty script
// leaves "da.list[2] = ". A broken literal makes the whole AddArrayMember statement unparseable,
// so the Array guard never runs and s stays a string. For NaN and infinities, SetNumber writes a
// number text that is not valid script.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteRefuses,
    testing::Values(
        RefusedRow{"SetValueOfBrokenScript",
                   [](JsonDocument& d) { return d.SetValue("s", "{a:", true); },
                   "da.s = eval({a:)"},
        RefusedRow{"SetValueOfAJsonStringHoldingNoScript",
                   [](JsonDocument& d) { return d.SetValue("m", "\"1+\"", true); },
                   "da.m = eval(\"1+\")"},
        RefusedRow{"SetValueBelowAMissingMember",
                   [](JsonDocument& d) { return d.SetValue("no.x", "v", false); },
                   "da.no.x = 'v'.replace(/\\\\/g, str_Code)"},
        RefusedRow{"SetExpressionOfBrokenScript",
                   [](JsonDocument& d) { return d.SetExpression("s", "6*"); }, "da.s = eval(6*)"},
        RefusedRow{"AddArrayMemberOfBrokenScriptKeepsANonArray",
                   [](JsonDocument& d) { return d.AddArrayMember("'a", "s", true, false); },
                   AddStatement("da.s", ".push('a)")},
        RefusedRow{"SetArrayMemberOfNoScript",
                   [](JsonDocument& d) { return d.SetArrayMember(2, "list", "", true); },
                   "da.list[2] = "},
        RefusedRow{"DeleteBelowAMissingMember", [](JsonDocument& d) { return d.Delete("no.x"); },
                   "delete da.no.x"},
        RefusedRow{"SetNumberOfNaN",
                   [](JsonDocument& d) { return d.SetNumber("list", std::nan("")); },
                   "da.list = 1.#QNAN"},
        RefusedRow{"SetNumberOfZeroByZero",
                   [](JsonDocument& d) {
                     // volatile makes the division happen at run time, producing the NaN of 0/0,
                     // which is written differently from std::nan("").
                     volatile double zero = 0;
                     return d.SetNumber("list", zero / zero);
                   },
                   "da.list = -1.#IND"},
        RefusedRow{"SetNumberOfInfinity",
                   [](JsonDocument& d) { return d.SetNumber("list", kInfinity); },
                   "da.list = 1.#INF"},
        RefusedRow{"SetNumberOfMinusInfinity",
                   [](JsonDocument& d) { return d.SetNumber("list", -kInfinity); },
                   "da.list = -1.#INF"}),
    RowName<RefusedRow>);

// Texts that need escaping in a script literal, each stored as plain text by the three writes that
// quote, and read back byte for byte.
struct TextRow {
  // The text to store; name labels the row.
  const char* name;
  Text text;
};

// Lets gtest print a row by its name.
void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }

class PlainTextRoundTrip : public testing::TestWithParam<TextRow> {};

// Writes into an empty document and reads back through the plain-text GetText.
TEST_P(PlainTextRoundTrip, ThroughSetValue) {
  JsonDocument doc;
  doc.SetValue("a", GetParam().text, false);
  EXPECT_EQ(doc.GetText("a", false), GetParam().text);
}

// Pushes and then unshifts the same text; both entries must read back whole, and the count must be
// exactly 2, so no text splits into more entries.
TEST_P(PlainTextRoundTrip, ThroughAddArrayMember) {
  JsonDocument doc;
  doc.AddArrayMember(GetParam().text, "list", false, false);
  doc.AddArrayMember(GetParam().text, "list", false, true);
  EXPECT_EQ(doc.GetArrayCount("list"), 2);
  EXPECT_EQ(doc.GetArrayMemberText(0, "list", false), GetParam().text);
  EXPECT_EQ(doc.GetArrayMemberText(1, "list", false), GetParam().text);
}

// Element 0 must still read 1, so replacing element 1 spilled nothing into its neighbour.
TEST_P(PlainTextRoundTrip, ThroughSetArrayMember) {
  JsonDocument doc;
  Load(doc, "{\"list\":[1,2]}");
  doc.SetArrayMember(1, "list", GetParam().text, false);
  EXPECT_EQ(doc.GetArrayMemberText(1, "list", false), GetParam().text);
  EXPECT_EQ(doc.GetNumber("list[0]"), 1);
}

// The double-byte rows put a backslash or a quote after a lead byte. There the escaping must step
// over the character as a whole rather than byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainTextRoundTrip,
    testing::Values(TextRow{"Empty", ""}, TextRow{"Backslashes", "a\\b\\\\c\\"},
                    TextRow{"QuotesOfBothKinds", "it's \"so\""},
                    TextRow{"LineBreaks", "one\r\ntwo\nthree\r"},
                    TextRow{"EscapeLookalikes", "\\n\\'\\u0041"},
                    TextRow{"ScriptThatMustNotRun", "'); da.injected = (1"},
                    TextRow{"DoubleByteWithBackslashSecondByte", "\x95\x5C"},
                    TextRow{"DoubleByteBeforeAQuoteAndABackslash", "\xD6\xD0'\\"},
                    // 0x80 (the euro sign) and 0xFF are characters of their own, not lead bytes.
                    TextRow{"EuroSignBeforeEveryEscapedCharacter", "\x80\\\x80'\x80\"\x80\r\x80\n"},
                    TextRow{"ByteFFBeforeEveryEscapedCharacter", "\xFF\\\xFF'\xFF\"\xFF\r\xFF\n"},
                    TextRow{"ByteFFBeforeALineFeed", "\xFF\n"}),
    RowName<TextRow>);

// In the engine, SetValue holds the placeholder where the array write holds a real backslash.
// ToText writes the placeholder as one bare backslash but escapes the real one as two.
TEST(WritePlainText, SetValueStoresBackslashesAsThePlaceholderAndArrayWritesDoNot) {
  JsonDocument doc;
  doc.SetValue("a", "x\\y", false);
  doc.AddArrayMember("x\\y", "list", false, false);
  EXPECT_TRUE(Holds(doc, "da.a == 'x' + str_Code + 'y'"));
  EXPECT_TRUE(Holds(doc, "da.list[0] == 'x\\\\y'"));
  EXPECT_EQ(doc.ToText(), "{\"a\":\"x\\y\",\"list\":[\"x\\\\y\"]}");
}

// The quote in each text is escaped inside its literal, so the texts are stored as written and no
// injected member appears.
TEST(WritePlainText, QuotedArrayMembersCannotRunAsScript) {
  JsonDocument doc;
  ScriptLog log;
  doc.AddArrayMember("a'b", "list", false, false);
  EXPECT_EQ(log.Last(), AddStatement("da.list", ".push('a\\'b')"));
  doc.SetArrayMember(1, "list", "x'; da.injected = 1; '", false);
  EXPECT_EQ(log.Last(), "da.list[1] = 'x\\'; da.injected = 1; \\''");
  EXPECT_EQ(doc.GetJsonText(""), "{\"list\":[\"a'b\",\"x'; da.injected = 1; '\"]}");
}

// 1e20 is too large for the plain form and is written with an exponent, "1e+020", which the engine
// reads back as 1e20.
TEST(WriteNumber, BeyondTheFixedFormWritesTheExponentForm) {
  JsonDocument doc;
  ScriptLog log;
  EXPECT_TRUE(doc.SetNumber("n", 1e20));
  EXPECT_EQ(log.Last(), "da.n = 1e+020");
  EXPECT_EQ(doc.GetNumber("n"), 1e20);
}

// Script behind a quote must stay text, whatever byte stands before the quote: a lead byte takes
// the quote with it in the conversion as in the escaping, and 0x80 and 0xFF take nothing.
class ScriptBehindAQuote : public testing::TestWithParam<TextRow> {};

// Each write tries to close its literal and assign a member; none of b, c or d may exist
// afterwards.
TEST_P(ScriptBehindAQuote, NeverRuns) {
  const Text& before = GetParam().text;
  JsonDocument doc;
  doc.SetValue("a", before + "'; da.b = 1; //", false);
  doc.AddArrayMember(before + "'); da.c = (1", "list", false, false);
  doc.SetArrayMember(0, "list", before + "'; da.d = 1; '", false);
  EXPECT_FALSE(doc.Exists("b"));
  EXPECT_FALSE(doc.Exists("c"));
  EXPECT_FALSE(doc.Exists("d"));
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptBehindAQuote,
                         testing::Values(TextRow{"AfterALeadByte", "\x95"},
                                         TextRow{"AfterAEuroSign", "\x80"},
                                         TextRow{"AfterByteFF", "\xFF"}),
                         RowName<TextRow>);

// What the engine holds for a plain text: its characters as the conversion reads them, up to
// the first NUL, where a text read back from the engine ends.
Text AsTheEngineHoldsIt(const Text& text) {
  // The expectation follows the code-page round trip rather than the input bytes, since bytes the
  // conversion alters cannot be read back unchanged. It ends at the first NUL: "a\0b" gives "a".
  const Text converted = ToMultiByte(ToWide(text));
  return converted.substr(0, converted.find('\0'));
}

// Writes each byte as two lowercase hex digits and a space, so "\x95\x5C" gives "95 5c ", for
// failure messages about unprintable texts.
std::string Hex(const Text& text) {
  std::ostringstream out;
  for (const unsigned char byte : text)
    out << std::hex << std::setw(2) << std::setfill('0') << +byte << ' ';
  return out.str();
}

// No text, whatever its bytes, ends the literal early: every text of up to three characters
// drawn from the bytes that matter to quoting and stepping is stored whole, as one string.
TEST(WritePlainText, NoTextEndsTheLiteralEarly) {
  // 13 bytes, so the loop below builds 1 + 13 + 169 + 2197 = 2380 texts, the empty one included.
  const Text alphabet{'a',    '\\',   '\'',   '"',    '\r',   '\n',  '\0',
                      '\x40', '\x80', '\x81', '\xA1', '\xFE', '\xFF'};
  TextArray texts{""};
  // Each pass extends only the texts added by the previous pass, [from, to), by every byte; from
  // carries over, so no text is extended twice.
  for (std::size_t from = 0, length = 1; length <= 3; ++length) {
    const std::size_t to = texts.size();
    for (; from < to; ++from)
      for (const char byte : alphabet) texts.push_back(texts[from] + byte);
  }
  JsonDocument doc;
  const AutomationObject engine = doc.GetEngine();
  for (const Text& text : texts) {
    // Resets the root before each text, so a text that broke out of its literal cannot affect the
    // next one.
    EvalVoid(engine, "da = {list: [0], v: 0}");
    doc.SetValue("v", text, false);
    doc.SetArrayMember(0, "list", text, false);
    const Text held = AsTheEngineHoldsIt(text);
    // ASSERT stops at the first failing text, and Hex names its bytes.
    ASSERT_EQ(doc.GetText("v", false), held) << Hex(text);
    ASSERT_EQ(doc.GetArrayMemberText(0, "list", false), held) << Hex(text);
  }
}

// Exactly two scripts: a plain-text write needs no type query, unlike a merge, which must first
// learn whether the target is an object.
TEST(WritePlainText, SetValueAsTextSendsNoTypeQuery) {
  JsonDocument doc;
  ScriptLog log;
  doc.SetValue("o", "v", false);
  ASSERT_EQ(log.Sent().size(), 2u);  // the path test, then the write
  EXPECT_EQ(log.Sent()[0], "da.o != null");
}

// An empty script value stands for an empty object: merged into a plain object, stored elsewhere.
class EmptyObjectValue : public testing::TestWithParam<TextRow> {};

// Load runs before the log. On each of these targets the empty script becomes eval({}), where an
// object target would be merged with get__extend instead.
TEST_P(EmptyObjectValue, IsStoredAsAnEmptyObject) {
  JsonDocument doc;
  Load(doc, GetParam().text.c_str());
  ScriptLog log;
  doc.SetValue("m", "", true);
  EXPECT_EQ(log.Last(), "da.m = eval({})");
  EXPECT_EQ(doc.GetJsonText(""), "{\"m\":{}}");
}

// Missing, null, array and string targets: every row here is a target that is not an object.
INSTANTIATE_TEST_SUITE_P(Table, EmptyObjectValue,
                         testing::Values(TextRow{"OnAMissingMember", "{}"},
                                         TextRow{"OnANullMember", "{\"m\":null}"},
                                         TextRow{"OnAnArray", "{\"m\":[1]}"},
                                         TextRow{"OnAString", "{\"m\":\"t\"}"}),
                         RowName<TextRow>);

}  // namespace
