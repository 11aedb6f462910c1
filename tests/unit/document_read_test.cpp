/*
 * Exercises the read side of JsonDocument against its script engine. Each parameterised table
 * parses JSON text through Loaded, calls one reader with a path and compares the result with the
 * row. ReadSends installs a ScriptCapture, then checks the exact script texts a read sends and
 * their order, and that the caller's path text is left as it was. The SubDocument tests check that
 * GetObject and GetArrayMemberObject give documents with their own copy of the value. They also
 * check that a string member holding script loads as nothing and never runs. The _WIN32 branches
 * hold expectations where the two engines order members differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_document.h"
#include "platform/code_page.h"
#include "platform/engine_calls.h"
#include "tests/unit/row_name.h"

namespace {

// Two entries in materials.texts, as the extraction command reads them, and one member of each
// kind beside them. The names stand in sorted order, where both engines enumerate them alike.
constexpr char kFixture[] =
    R"({"data":"d","empty":[],"flag":true,"list":[1,"two",false],)"
    R"("materials":{"texts":[{"content":"first line"},{"content":"second line"}]},)"
    R"("none":null,"num":12.5,"str":"abc"})";

// The value separator "[2020年7月20日20时0分0秒]" in GBK bytes, written out here apart from the
// implementation's constant so that a wrong constant shows.
const Text kValueSeparator =
    "[2020\xC4\xEA"
    "7\xD4\xC2"
    "20\xC8\xD5"
    "20\xCA\xB1"
    "0\xB7\xD6"
    "0\xC3\xEB]";

// The backslash placeholder U+2400 as the system code page writes it.
const Text kPlaceholder = ToMultiByte(WideText(1, WideChar{0x2400}));

// Returns the document whatever Parse reports, so rows can also read from a failed load, such as
// the "nonsense(" rows below whose root is null.
std::unique_ptr<JsonDocument> Loaded(const Text& json) {
  auto doc = std::make_unique<JsonDocument>();
  doc->Parse(json, false);
  return doc;
}

// Collects every script text sent while it lives.
class ScriptCapture {
 public:
  // The listener captures this, so the destructor resets it to nullptr before scripts is
  // destroyed; otherwise a later script would reach a dead object.
  ScriptCapture() {
    SetScriptListener([this](const Text& script) { scripts.push_back(script); });
  }
  ~ScriptCapture() { SetScriptListener(nullptr); }
  // Every script text in the order the engine received it.
  TextArray scripts;
};

// One GetType case; json defaults to kFixture, so most rows give only a name, a path and the
// expected code.
struct TypeRow {
  const char* name;
  Text path;
  std::int32_t code;
  Text json = kFixture;
};

class GetTypeGives : public testing::TestWithParam<TypeRow> {};

TEST_P(GetTypeGives, Row) {
  EXPECT_EQ(Loaded(GetParam().json)->GetType(GetParam().path), GetParam().code);
}

// Rows show the codes: 4 object, 5 array, 6 string, 2 number, 1 truth value, 0 for null or a
// missing member, and -1 for a path below a missing member. The path "da" names the root itself,
// so it gives 4, while the member "data" gives 6. After a failed load the root is null: the empty
// path gives 0 and "da" gives -1.
INSTANTIATE_TEST_SUITE_P(
    Table, GetTypeGives,
    testing::Values(
        TypeRow{.name = "FourForAnObject", .path = "materials", .code = 4},
        TypeRow{.name = "FiveForAnArray", .path = "materials.texts", .code = 5},
        TypeRow{.name = "SixForAString", .path = "materials.texts[0].content", .code = 6},
        TypeRow{.name = "TwoForANumber", .path = "num", .code = 2},
        TypeRow{.name = "OneForATruthValue", .path = "flag", .code = 1},
        TypeRow{.name = "ZeroForNull", .path = "none", .code = 0},
        TypeRow{.name = "ZeroForAMissingMember", .path = "missing", .code = 0},
        TypeRow{.name = "MinusOneBelowAMissingMember", .path = "nothing.deeper", .code = -1},
        TypeRow{.name = "FourForTheObjectRootByEmptyPath", .path = "", .code = 4},
        TypeRow{.name = "FourForTheRootByItsName", .path = "da", .code = 4},
        TypeRow{.name = "SixForAMemberNamedLikeTheRoot", .path = "data", .code = 6},
        TypeRow{.name = "FiveForAnArrayRoot", .path = "", .code = 5, .json = "[1,[2]]"},
        TypeRow{
            .name = "FiveForAnElementOfAnArrayRoot", .path = "[1]", .code = 5, .json = "[1,[2]]"},
        TypeRow{
            .name = "ZeroForTheNullRootOfAFailedLoad", .path = "", .code = 0, .json = "nonsense("},
        TypeRow{.name = "MinusOneForTheNullRootByItsName",
                .path = "da",
                .code = -1,
                .json = "nonsense("}),
    RowName<TypeRow>);

// asJson picks the JSON.stringify form over the toString form, as the ReadSends rows show.
struct TextRow {
  const char* name;
  Text path;
  bool asJson;
  Text text;
};

class GetTextGives : public testing::TestWithParam<TextRow> {};

TEST_P(GetTextGives, Row) {
  EXPECT_EQ(Loaded(kFixture)->GetText(GetParam().path, GetParam().asJson), GetParam().text);
}

// Plain text follows the script conversion: an object reads "[object Object]", an array joins its
// elements with commas, and null or a missing member reads as empty. In JSON form, null reads
// "null" but a missing member is still empty.
INSTANTIATE_TEST_SUITE_P(
    Table, GetTextGives,
    testing::Values(TextRow{"TheStringItself", "materials.texts[1].content", false, "second line"},
                    TextRow{"TheStringQuotedAsJson", "materials.texts[1].content", true,
                            "\"second line\""},
                    TextRow{"NullAsJson", "none", true, "null"},
                    TextRow{"EmptyForNullAsPlainText", "none", false, ""},
                    TextRow{"EmptyForAMissingMemberAsJson", "missing", true, ""},
                    TextRow{"EmptyForAMissingMemberAsPlainText", "missing", false, ""},
                    TextRow{"ObjectTagForAnObject", "materials.texts[0]", false, "[object Object]"},
                    TextRow{"ElementsJoinedByCommasForAnArray", "list", false, "1,two,false"},
                    TextRow{"ArrayAsJson", "list", true, "[1,\"two\",false]"},
                    TextRow{"NumberAsPlainText", "num", false, "12.5"},
                    TextRow{"MemberNamedLikeTheRoot", "data", false, "d"},
                    TextRow{"MemberByFullReference", "da.str", false, "abc"}),
    RowName<TextRow>);

struct MemberTextRow {
  const char* name;
  std::int32_t index;
  Text path;
  bool asJson;
  Text text;
};

// The plain-text script calls replace on the element directly, with no toString, so rows show only
// string elements read as text; numbers, truth values and objects read as empty unless asJson is
// set.
class GetArrayMemberTextGives : public testing::TestWithParam<MemberTextRow> {};

TEST_P(GetArrayMemberTextGives, Row) {
  const auto& row = GetParam();
  EXPECT_EQ(Loaded(kFixture)->GetArrayMemberText(row.index, row.path, row.asJson), row.text);
}

// An index past the end (3 for a list of three) or a negative one reads as empty even in JSON
// form.
INSTANTIATE_TEST_SUITE_P(
    Table, GetArrayMemberTextGives,
    testing::Values(MemberTextRow{"ObjectAsJson", 0, "materials.texts", true,
                                  R"({"content":"first line"})"},
                    MemberTextRow{"EmptyForAnObjectAsPlainText", 0, "materials.texts", false, ""},
                    MemberTextRow{"StringAsPlainText", 1, "list", false, "two"},
                    MemberTextRow{"EmptyForANumberAsPlainText", 0, "list", false, ""},
                    MemberTextRow{"NumberAsJson", 0, "list", true, "1"},
                    MemberTextRow{"EmptyForATruthValueAsPlainText", 2, "list", false, ""},
                    MemberTextRow{"TruthValueAsJson", 2, "list", true, "false"},
                    MemberTextRow{"EmptyPastTheEnd", 3, "list", true, ""},
                    MemberTextRow{"EmptyForANegativeIndex", -1, "list", true, ""}),
    RowName<MemberTextRow>);

struct CountRow {
  const char* name;
  Text path;
  std::int32_t count;
};

class GetArrayCountGives : public testing::TestWithParam<CountRow> {};

TEST_P(GetArrayCountGives, Row) {
  EXPECT_EQ(Loaded(kFixture)->GetArrayCount(GetParam().path), GetParam().count);
}

// Only arrays have a count; an object, a string, a missing member and a path below one all give 0
// rather than failing.
INSTANTIATE_TEST_SUITE_P(Table, GetArrayCountGives,
                         testing::Values(CountRow{"TheEntriesOfMaterialsTexts", "materials.texts",
                                                  2},
                                         CountRow{"TheElementsOfAnArray", "list", 3},
                                         CountRow{"ZeroForAnEmptyArray", "empty", 0},
                                         CountRow{"ZeroForAnObject", "materials", 0},
                                         CountRow{"ZeroForAString", "str", 0},
                                         CountRow{"ZeroForAMissingMember", "missing", 0},
                                         CountRow{"ZeroBelowAMissingMember", "nothing.deeper", 0}),
                         RowName<CountRow>);

struct NumberRow {
  const char* name;
  Text path;
  double value;
};

class GetNumberGives : public testing::TestWithParam<NumberRow> {};

TEST_P(GetNumberGives, Row) {
  EXPECT_EQ(Loaded(kFixture)->GetNumber(GetParam().path), GetParam().value);
}

// The script is the resolved path alone, so the engine's number conversion decides: a string that
// is no number, null and anything missing all give 0.
INSTANTIATE_TEST_SUITE_P(Table, GetNumberGives,
                         testing::Values(NumberRow{"TheNumber", "num", 12.5},
                                         NumberRow{"AnArrayElement", "list[0]", 1.0},
                                         // The automation conversion writes true as -1.
                                         NumberRow{"MinusOneForTrue", "flag", -1.0},
                                         NumberRow{"ZeroForAStringThatIsNoNumber", "str", 0.0},
                                         NumberRow{"ZeroForNull", "none", 0.0},
                                         NumberRow{"ZeroForAMissingMember", "missing", 0.0},
                                         NumberRow{"ZeroBelowAMissingMember", "nothing.deeper",
                                                   0.0}),
                         RowName<NumberRow>);

// The fixture's names are already sorted, so the text expected in the non-Windows branch equals
// kFixture byte for byte.
TEST(GetJsonText, OfTheEmptyPathIsTheWholeDocument) {
#ifdef _WIN32
  EXPECT_EQ(Loaded(kFixture)->GetJsonText(""), kFixture);
#else
  // MuJS writes members sorted by name, Wine's engine in the order of insertion.
  EXPECT_EQ(Loaded(kFixture)->GetJsonText(""),
            R"({"data":"d","empty":[],"flag":true,"list":[1,"two",false],)"
            R"("materials":{"texts":[{"content":"first line"},{"content":"second line"}]},)"
            R"("none":null,"num":12.5,"str":"abc"})");
#endif
}

// One list case shared by GetMemberNames and GetAllValues; recursive matters only to GetAllValues.
struct ListRow {
  const char* name;
  Text json;
  Text path;
  TextArray list;
  bool recursive = false;
};

class GetMemberNamesGives : public testing::TestWithParam<ListRow> {};

TEST_P(GetMemberNamesGives, Row) {
  // The array starts with a stale entry, so passing rows prove the call replaces its contents
  // rather than appending.
  TextArray names{"left over from an earlier call"};
  EXPECT_EQ(Loaded(GetParam().json)->GetMemberNames(names, GetParam().path),
            static_cast<std::int32_t>(GetParam().list.size()));
  EXPECT_EQ(names, GetParam().list);
}

// Rows show names come back split at line breaks: a name holding CR LF yields two entries. An
// object whose only member has an empty name yields nothing, while an empty first name before
// others is kept. A trailing 0x80 byte does not swallow the separator after it.
INSTANTIATE_TEST_SUITE_P(
    Table, GetMemberNamesGives,
    testing::Values(
        ListRow{"TheRootMembersByEmptyPath", R"({"materials":{"texts":[]}})", "", {"materials"}},
        ListRow{"TheMembersOfANestedObject", R"({"a":{"x":1,"y":{"z":2}}})", "a", {"x", "y"}},
// Wine's engine keeps insertion order, the native engine sorts by name.
#ifdef _WIN32
        ListRow{"NamesInEnumerationOrder", R"({"b":1,"a":2})", "", {"b", "a"}},
#else
        ListRow{"NamesInEnumerationOrder", R"({"b":1,"a":2})", "", {"a", "b"}},
#endif
        ListRow{"EmptyFirstNameBeforeOthers", R"({"":1,"a":2})", "", {"", "a"}},
        ListRow{"NothingForAnOnlyMemberWithEmptyName", R"({"":1})", "", {}},
        // 0x80 (the euro sign) is a character of its own: the separator after it counts.
        ListRow{"NamesEndingInAEuroSign",
                "{\"v\":3,\"\x80\":1,\"\xD2\xBB\x80\":2}",
                "",
                {"v", "\x80", "\xD2\xBB\x80"}},
        ListRow{"TwoNamesForANameWithALineBreak", R"({"a\r\nb":1})", "", {"a", "b"}},
        ListRow{"NothingForAnEmptyObject", "{}", "", {}},
        ListRow{"NothingForAnArray", kFixture, "list", {}},
        ListRow{"NothingForAString", kFixture, "str", {}},
        ListRow{"NothingForAMissingMember", kFixture, "missing", {}}),
    RowName<ListRow>);

class GetAllValuesGives : public testing::TestWithParam<ListRow> {};

// As above, the stale entry must vanish, and the returned count must equal the number of entries.
TEST_P(GetAllValuesGives, Row) {
  TextArray values{"left over from an earlier call"};
  EXPECT_EQ(Loaded(GetParam().json)->GetAllValues(values, GetParam().path, GetParam().recursive),
            static_cast<std::int32_t>(GetParam().list.size()));
  EXPECT_EQ(values, GetParam().list);
}

// Member names are in sorted order, so both engines enumerate them alike.
INSTANTIATE_TEST_SUITE_P(
    Table, GetAllValuesGives,
    testing::Values(
        ListRow{
            "OnlyTheDirectScalarsWithoutRecursion", R"({"a":"text","b":{"n":3}})", "", {"text"}},
        ListRow{"NestedScalarsWhereTheyStandWithRecursion",
                R"({"a":"text","b":{"n":3,"o":[true,"x"]},"c":4})",
                "",
                {"text", "3", "true", "x", "4"},
                true},
        ListRow{"NoNullMember", R"({"a":null,"b":1})", "", {"1"}},
        ListRow{"ValuesUnderAPath", kFixture, "materials", {"first line", "second line"}, true},
        ListRow{"ValuesEndingInAEuroSign",
                "{\"a\":\"5\x80\",\"b\":\"x\x80\",\"c\":\"y\"}",
                "",
                {"5\x80", "x\x80", "y"}},
        ListRow{"EmptyElementForAnEmptyStringBeforeOthers", R"({"a":"","b":"x"})", "", {"", "x"}},
        ListRow{"NoElementForAnEmptyStringAtTheEnd", R"({"a":"x","b":""})", "", {"x"}},
        ListRow{"TwoElementsForAValueHoldingTheSeparator",
                "{\"a\":\"\xC4\xEA" + kValueSeparator + "q\",\"b\":\"r\"}",
                "",
                {"\xC4\xEA", "q", "r"}},
        ListRow{"PlaceholderInTheSystemCodePage",
                R"({"a":"x\u2400y"})",
                "",
                {"x" + kPlaceholder + "y"}},
        ListRow{"ValuesCutAtTheFirstNulCharacter", R"({"a":"x\u0000y","b":"z"})", "", {"x"}},
        ListRow{"NothingForAMissingMember", kFixture, "missing", {}, true}),
    RowName<ListRow>);

// Each read script ends with replace(str_reg, '\\'), which turns every U+2400 back into a
// backslash in plain text, JSON form and array members alike.
TEST(GetText, TurnsThePlaceholderBackIntoABackslash) {
  const auto doc = Loaded(R"({"a":"x\u2400y","list":["p\u2400q"]})");
  EXPECT_EQ(doc->GetText("a", false), "x\\y");
  EXPECT_EQ(doc->GetText("a", true), "\"x\\y\"");
  EXPECT_EQ(doc->GetArrayMemberText(0, "list", false), "p\\q");
}

// read takes the document and the path, so a row can call any reader, including those that need
// extra arguments.
struct ScriptRow {
  const char* name;
  Text path;
  std::function<void(JsonDocument&, const Text&)> read;
  TextArray scripts;
};

// Wraps GetAllValues with a throwaway array, because only the scripts it sends are compared.
std::function<void(JsonDocument&, const Text&)> AllValues(bool recursive) {
  return [recursive](JsonDocument& d, const Text& p) {
    TextArray values;
    d.GetAllValues(values, p, recursive);
  };
}

class ReadSends : public testing::TestWithParam<ScriptRow> {};

// The capture starts after Loaded, so the parse scripts are not recorded; afterwards callersPath
// is compared with path to show the read left the caller's text as it was.
TEST_P(ReadSends, Row) {
  const auto doc = Loaded(kFixture);
  const Text path = GetParam().path;
  Text callersPath = path;
  ScriptCapture capture;
  GetParam().read(*doc, callersPath);
  EXPECT_EQ(capture.scripts, GetParam().scripts);
  EXPECT_EQ(callersPath, path);
}

// Rows show every read first sends "<resolved path> != null". GetType then tests "== null" and
// asks for the type tag only for a non-null value. A path like "data" is tried as a script name
// before being prefixed with "da.", and the empty path resolves to "da" itself.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadSends,
    testing::Values(
        ScriptRow{"ExistsOnlyTheResolution",
                  "materials",
                  [](JsonDocument& d, const Text& p) { d.Exists(p); },
                  {"da.materials != null"}},
        ScriptRow{"GetTypeNoTagForNull",
                  "none",
                  [](JsonDocument& d, const Text& p) { d.GetType(p); },
                  {"da.none != null", "da.none == null"}},
        ScriptRow{"GetTypeTheTagOtherwise",
                  "str",
                  [](JsonDocument& d, const Text& p) { d.GetType(p); },
                  {"da.str != null", "da.str == null", "Object.prototype.toString.call(da.str)"}},
        ScriptRow{"GetTextAsJson",
                  "str",
                  [](JsonDocument& d, const Text& p) { d.GetText(p, true); },
                  {"da.str != null", "JSON.stringify(da.str).replace(str_reg, '\\\\')"}},
        ScriptRow{"GetTextAsPlainText",
                  "str",
                  [](JsonDocument& d, const Text& p) { d.GetText(p, false); },
                  {"da.str != null", "da.str.toString().replace(str_reg, '\\\\')"}},
        ScriptRow{
            "GetTextOfANameLikeTheRootTriedAsScriptNameFirst",
            "data",
            [](JsonDocument& d, const Text& p) { d.GetText(p, false); },
            {"data != null", "da.data != null", "da.data.toString().replace(str_reg, '\\\\')"}},
        ScriptRow{"GetJsonTextOfTheRoot",
                  "",
                  [](JsonDocument& d, const Text& p) { d.GetJsonText(p); },
                  {"da != null", "JSON.stringify(da).replace(str_reg, '\\\\')"}},
        ScriptRow{"GetMemberNames",
                  "",
                  [](JsonDocument& d, const Text& p) {
                    // Local on purpose: only the sent scripts matter here.
                    TextArray names;
                    d.GetMemberNames(names, p);
                  },
                  {"da != null", "get__name_All(da)"}},
        ScriptRow{"GetArrayCount",
                  "materials.texts",
                  [](JsonDocument& d, const Text& p) { d.GetArrayCount(p); },
                  {"da.materials.texts != null", "get__count(da.materials.texts)"}},
        ScriptRow{"GetArrayMemberTextPlainWithoutToString",
                  "list",
                  [](JsonDocument& d, const Text& p) { d.GetArrayMemberText(-1, p, false); },
                  {"da.list != null", "da.list[-1].replace(str_reg, '\\\\')"}},
        ScriptRow{"GetArrayMemberTextAsJson",
                  "list",
                  [](JsonDocument& d, const Text& p) { d.GetArrayMemberText(2, p, true); },
                  {"da.list != null", "JSON.stringify(da.list[2]).replace(str_reg, '\\\\')"}},
        ScriptRow{"GetNumberThePathAlone",
                  "[1]",
                  [](JsonDocument& d, const Text& p) { d.GetNumber(p); },
                  {"da[1] != null", "da[1]"}},
        ScriptRow{
            "GetAllValuesRecursive",
            "materials",
            AllValues(true),
            {"da.materials != null", "var str_all = new Array()",
             "get__nodeValue(da.materials, true)", "str_all.join('" + kValueSeparator + "')"}},
        ScriptRow{
            "GetAllValuesFlat",
            "materials",
            AllValues(false),
            {"da.materials != null", "var str_all = new Array()",
             "get__nodeValue(da.materials, false)", "str_all.join('" + kValueSeparator + "')"}}),
    RowName<ScriptRow>);

// Clearing one document must leave the other readable: clearing materials keeps the source's count
// at 2, and clearing the source keeps entry's text, so neither shares its value.
TEST(SubDocument, HoldsACopyOfTheValueInAnEngineOfItsOwn) {
  const auto doc = Loaded(kFixture);
  const auto materials = doc->GetObject("materials");
  const auto entry = doc->GetArrayMemberObject(1, "materials.texts");
  EXPECT_EQ(materials->GetArrayCount("texts"), 2);
  EXPECT_EQ(materials->GetText("texts[0].content", false), "first line");
  EXPECT_EQ(entry->ToText(), R"({"content":"second line"})");

  materials->Clear();
  EXPECT_EQ(doc->GetArrayCount("materials.texts"), 2);
  doc->Clear();
  EXPECT_EQ(entry->GetText("content", false), "second line");
}

// A missing path still yields a document object, but it holds no value: Exists on its root is
// false and its JSON text is empty.
TEST(SubDocument, OfAMissingPathHoldsNoValue) {
  const auto missing = Loaded(kFixture)->GetObject("missing");
  EXPECT_FALSE(missing->Exists(""));
  EXPECT_EQ(missing->GetJsonText(""), "");
}

// A backslash stored as the placeholder must not turn into an escape of the copy's JSON text.
TEST(SubDocument, KeepsBackslashesStoredAsPlaceholders) {
  // The values hold placeholders at the end and before an escaped quote. The copy must read them
  // back as backslashes, and the whole-root copy must serialise exactly like its source.
  const auto doc = Loaded(R"({"path":"C:\u2400new\u2400","list":[{"p":"\u2400\"q"}]})");
  EXPECT_EQ(doc->GetObject("")->GetText("path", false), "C:\\new\\");
  EXPECT_EQ(doc->GetArrayMemberObject(0, "list")->GetText("p", false), "\\\"q");
  EXPECT_EQ(doc->GetObject("")->ToText(), doc->ToText());
}

TEST(SubDocument, CreatesItsEngineBeforeReadingTheSourceAndSendsTheValueAsJson) {
  const auto doc = Loaded(kFixture);
  ScriptCapture capture;
  doc->GetArrayMemberObject(1, "materials.texts");
  // Gives the index of the first matching script, or the size when none matches; so read < size
  // proves the last script was sent, and the chain of checks proves all three came in order.
  const auto at = [&](const Text& script) {
    return std::find(capture.scripts.begin(), capture.scripts.end(), script) -
           capture.scripts.begin();
  };
  const auto size = static_cast<std::ptrdiff_t>(capture.scripts.size());
  const auto created =
      at("var da = {}, str_Code = String.fromCharCode(9216), str_reg = new "
         "RegExp(str_Code, 'g')");
  const auto resolved = at("da.materials.texts != null");
  const auto read = at("JSON.stringify(da.materials.texts[1]).replace(str_reg, '\\\\u2400')");
  EXPECT_LT(created, resolved);
  EXPECT_LT(resolved, read);
  EXPECT_LT(read, size);
}

// A string member loads as the document its content spells, on either engine.
TEST(SubDocument, OfAStringSpellingJsonHoldsThatDocument) {
  // The member s spells {"a":1}. The list element spells an array whose b holds one backslash,
  // written back as the escaped pair.
  const auto doc = Loaded(R"({"list":["[1,{\"b\":\"\\\\\"}]"],"s":"{\"a\":1}"})");
  EXPECT_EQ(doc->GetObject("s")->ToText(), R"({"a":1})");
  EXPECT_EQ(doc->GetArrayMemberObject(0, "list")->ToText(), R"([1,{"b":"\\"}])");
}

// String members whose content is script: as a document they must load as nothing, and never run.
struct ScriptMemberRow {
  // Labels the row in gtest's output.
  const char* name;
  const char* json;  // the member s, and the first element of list, hold the script
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const ScriptMemberRow& row, std::ostream* out) { *out << row.name; }

class SubDocumentOfScript : public testing::TestWithParam<ScriptMemberRow> {
 protected:
  // Evaluates in the sub-document's own engine; any result other than "undefined" means the
  // member's script ran and set the global trace.
  static bool TraceLeft(JsonDocument& sub) {
    return EvalText(sub.GetEngine(), "typeof trace") != "undefined";
  }
};

TEST_P(SubDocumentOfScript, LoadsNothingAndRunsNothing) {
  const auto doc = Loaded(GetParam().json);
  // Both kinds of sub-document are checked: the object member s and the first element of list.
  for (const auto& sub : {doc->GetObject("s"), doc->GetArrayMemberObject(0, "list")}) {
    EXPECT_FALSE(sub->Exists(""));
    EXPECT_EQ(sub->GetJsonText(""), "");
    EXPECT_FALSE(TraceLeft(*sub));
  }
  // No straw man: the member's JSON text, loaded as such, leaves the trace.
  JsonDocument unchecked;
  // The control: parsing the member's JSON text directly must set trace, which proves the rows
  // hold script that would run if it were loaded.
  unchecked.Parse(doc->GetJsonText("s"), false);
  EXPECT_TRUE(TraceLeft(unchecked));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubDocumentOfScript,
    testing::Values(ScriptMemberRow{"AnAssignment", R"({"list":["trace = 1"],"s":"trace = 1"})"},
                    ScriptMemberRow{
                        "AFunctionReturningADocument",
                        R"js({"list":["(function () { trace = 1; return {\"a\":1}; })()"],)js"
                        R"js("s":"(function () { trace = 1; return {\"a\":1}; })()"})js"},
                    ScriptMemberRow{"AnEscapedAssignment",
                                    R"({"list":["\u0074race = 1"],"s":"\u0074race = 1"})"}),
    RowName<ScriptMemberRow>);

// Text that is neither JSON nor script, such as "abc" or "two", gives a document with no value
// rather than a string.
TEST(SubDocument, OfAStringOfPlainTextHoldsNoValue) {
  const auto doc = Loaded(kFixture);
  EXPECT_FALSE(doc->GetObject("str")->Exists(""));
  EXPECT_FALSE(doc->GetArrayMemberObject(1, "list")->Exists(""));
}

}  // namespace
