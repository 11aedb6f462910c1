/*
 * Checks the JavaScript prelude that a JsonDocument loads into its engine. kPrelude must be one
 * line of printable ASCII, and table rows evaluate script texts in a fresh document's engine and
 * compare what EvalText gives. The groups cover get__count, get__name_All, get__nodeValue,
 * get__extend and the JSON section's stringify and parse, with their toJSONString and parseJSON
 * forms; where enumeration order matters, the expected text depends on the platform's engine.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "json/json_document.h"
#include "json/prelude.h"
#include "platform/engine_calls.h"
#include "tests/unit/row_name.h"

// Bytes 0x20 to 0x7E only, so no line break, tab or non-ASCII byte can appear anywhere in it.
TEST(Prelude, IsOneLineOfAscii) {
  const std::size_t size = std::strlen(kPrelude);
  ASSERT_GT(size, 0u);
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(kPrelude[i]);
    ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int{byte} << " at " << i;
  }
}

// Each row evaluates one script text in a fresh engine instance that holds the prelude.
struct ScriptCase {
  const char* name;
  // Script text evaluated by EvalText; result is its expected text, empty where the script fails
  // or gives no value.
  Text script;
  Text result;
};

class PreludeGives : public testing::TestWithParam<ScriptCase> {};

// A new document per row, so globals one row creates, such as str_all, do not reach the next.
TEST_P(PreludeGives, Row) {
  JsonDocument doc;
  EXPECT_EQ(EvalText(doc.GetEngine(), GetParam().script), GetParam().result) << GetParam().script;
}

// Only real arrays have a count; objects with a length, strings and other values give 0.
INSTANTIATE_TEST_SUITE_P(
    Count, PreludeGives,
    testing::Values(ScriptCase{"TheLengthOfAnArray", "get__count([1, 2, 3])", "3"},
                    ScriptCase{"ZeroForAnEmptyArray", "get__count([])", "0"},
                    ScriptCase{"ZeroForAnObjectWithALength", "get__count({length: 2})", "0"},
                    ScriptCase{"ZeroForAString", "get__count('abc')", "0"},
                    ScriptCase{"ZeroForANumber", "get__count(5)", "0"},
                    ScriptCase{"ZeroForNull", "get__count(null)", "0"},
                    ScriptCase{"ZeroForUndefined", "get__count(undefined)", "0"}),
    RowName<ScriptCase>);

// Names of an object's non-function members joined by CR LF with no trailing separator; arrays and
// strings give none.
INSTANTIATE_TEST_SUITE_P(
    Names, PreludeGives,
    testing::Values(
        ScriptCase{"NoNamesForAnArray", "get__name_All([1, 2])", ""},
        ScriptCase{"NoNamesForAString", "get__name_All('ab')", ""},
        ScriptCase{"NoNamesForAnEmptyObject", "get__name_All({})", ""},
        ScriptCase{"OneNameWithoutSeparator", "get__name_All({a: 1})", "a"},
        ScriptCase{"NamesJoinedByALineBreak", "get__name_All({a: 1, b: null})", "a\r\nb"},
        ScriptCase{"NoFunctionMembers", "get__name_All({a: 1, f: function () {}})", "a"}),
    RowName<ScriptCase>);

// Members in the order the engine enumerates them: Wine's engine keeps the order of insertion,
// MuJS sorts them by name.
#ifdef _WIN32
const Text kScalarsDirectlyBelow = "t|false";
// Depth first in insertion order: s, then k and j inside o, then the element of a.
const Text kNestedScalars = "t|2|x|true";
#else
// Sorted names put a before b, n, o and s, so without recursion the scalars are b's false then s's
// 't'; with recursion a's true, then o's i before k, then s.
const Text kScalarsDirectlyBelow = "false|t";
const Text kNestedScalars = "true|x|2|t";
#endif

// get__nodeValue pushes the scalars it finds onto a global str_all that the script must create
// first; null and containers are not pushed themselves. Without str_all the call fails and
// EvalText gives empty text.
INSTANTIATE_TEST_SUITE_P(
    AllValues, PreludeGives,
    testing::Values(
        ScriptCase{
            "ScalarsDirectlyBelowWithoutRecursion",
            "var str_all = new Array(); "
            "get__nodeValue({s: 't', n: null, o: {k: 2}, a: [true], b: false}, false).join('|')",
            kScalarsDirectlyBelow},
        ScriptCase{"NestedScalarsDepthFirstWithRecursion",
                   "var str_all = new Array(); "
                   "get__nodeValue({s: 't', o: {k: 2, i: {j: 'x'}}, a: [true]}, true).join('|')",
                   kNestedScalars},
        ScriptCase{"AScriptErrorWithoutTheGlobalList", "get__nodeValue({s: 't'}, false)", ""}),
    RowName<ScriptCase>);

// Arrays are appended to; objects merge member by member, recursing into nested objects so o keeps
// x and gains y, with later values replacing scalars, null and undefined. Inherited members such
// as toJSONString are not copied.
INSTANTIATE_TEST_SUITE_P(
    Extend, PreludeGives,
    testing::Values(
        ScriptCase{"AnArrayAppendsTheElements", "get__extend([1], [2, 3]).join(',')", "1,2,3"},
        ScriptCase{"AnObjectMergesMemberByMember",
                   "var r = get__extend({s: 'a', b: true, o: {x: 1}, u: undefined}, "
                   "{s: 'b', b: false, o: {y: 2}, u: 'set', m: 'new'}); "
                   "[r.s, r.b, r.o.x, r.o.y, r.u, r.m].join(',')",
                   "b,false,1,2,set,new"},
        ScriptCase{"ANumberMemberIsOverwritten",
                   "var r = get__extend({n: 1, s: 'a'}, {n: 2, s: 'b'}); r.n + ',' + r.s", "2,b"},
        ScriptCase{"ANullMemberIsOverwritten",
                   "var r = get__extend({n: null}, {n: 5}); String(r.n)", "5"},
        ScriptCase{"InheritedFunctionsAreNotCopied",
                   "var r = get__extend({}, {a: 1}); String(r.hasOwnProperty('toJSONString'))",
                   "false"}),
    RowName<ScriptCase>);

// Undefined members are left out but undefined elements become null, dates are written in UTC
// without milliseconds, and a replacer that is neither a function nor a list makes the call throw
// with the message JSON.stringify.
INSTANTIATE_TEST_SUITE_P(
    Stringify, PreludeGives,
    testing::Values(
        ScriptCase{"NullAsNull", "JSON.stringify(null)", "null"},
        ScriptCase{"AnUndefinedMemberLeftOut", "JSON.stringify({a: undefined, b: 1})",
                   R"({"b":1})"},
        ScriptCase{"AnUndefinedElementAsNull", "JSON.stringify([1, undefined])", "[1,null]"},
        ScriptCase{"NoInheritedMembers", "JSON.stringify({a: [true, 'x']})", R"({"a":[true,"x"]})"},
        ScriptCase{"LineSeparatorEscaped", "JSON.stringify('\\u2028')", R"("\u2028")"},
        ScriptCase{"ControlCharactersEscaped", "JSON.stringify('\\b\\t\\n\\f\\r\\u0001\"\\\\')",
                   R"("\b\t\n\f\r\u0001\"\\")"},
        ScriptCase{"ThePlaceholderPassesThrough", "JSON.stringify(str_Code).length", "3"},
        ScriptCase{"ADateWithoutMilliseconds",
                   "JSON.stringify(new Date(Date.UTC(1999, 11, 31, 23, 59, 59, 500)))",
                   R"("1999-12-31T23:59:59Z")"},
        ScriptCase{"IndentedByANumberOfBlanks", "JSON.stringify({a: [1], b: {}}, null, 2)",
                   "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}"},
        ScriptCase{"IndentedByAText", "JSON.stringify([1], null, '--')", "[\n--1\n]"},
        ScriptCase{"MembersChosenByAList", "JSON.stringify({a: 1, b: 2, c: 3}, ['c', 'a'])",
                   R"({"c":3,"a":1})"},
        ScriptCase{"ValuesReplacedByAFunction",
                   "JSON.stringify({a: 1, b: 'x'}, function (k, v) { return k == 'a' ? 2 : v })",
                   R"({"a":2,"b":"x"})"},
        ScriptCase{"AnInvalidReplacerRefused",
                   "var m; try { JSON.stringify(1, 5) } catch (e) { m = e.message } m",
                   "JSON.stringify"},
        ScriptCase{"ThroughToJSONString", "({a: 1}).toJSONString()", R"({"a":1})"}),
    RowName<ScriptCase>);

// Only JSON text is accepted: comments and calls throw with the message JSON.parse, and a reviver
// returning undefined deletes that member.
INSTANTIATE_TEST_SUITE_P(
    Parse, PreludeGives,
    testing::Values(
        ScriptCase{"AnAcceptedText", "JSON.parse('{\"a\": [1, 2.5e1, \"x\\\\u0041\"]}').a.join()",
                   "1,25,xA"},
        ScriptCase{"ATrailingCommentRefused",
                   "var m; try { JSON.parse('{\"a\":1} /* c */') } catch (e) { m = e.message } m",
                   "JSON.parse"},
        ScriptCase{"AFunctionCallRefused",
                   "var m; try { JSON.parse('f(1)') } catch (e) { m = e.message } m", "JSON.parse"},
        ScriptCase{"AReviverDeletingMembers",
                   "JSON.stringify(JSON.parse('{\"a\":1,\"b\":{\"c\":2}}', "
                   "function (k, v) { return k == 'a' ? undefined : v }))",
                   R"({"b":{"c":2}})"},
        ScriptCase{"ThroughParseJSON", "'[7]'.parseJSON()[0]", "7"}),
    RowName<ScriptCase>);
