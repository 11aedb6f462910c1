/*
 * Tests how a JsonDocument is created, loaded, serialised, copied, reinitialised and how it
 * resolves paths. Table rows and single tests each build a fresh document. Parse is checked in
 * both its eval mode and its direct mode. Calls from engine_calls reach into the document's script
 * to show that Parse and Initialize replace the engine instance and that a copy shares the value.
 * On Windows one test runs on a thread of its own to check that COM stays initialised after a copy
 * dies.
 */
#include <gtest/gtest.h>

#include <thread>

#include "json/json_document.h"
#include "platform/engine_calls.h"
#include "tests/unit/row_name.h"

#ifdef _WIN32
#include <objbase.h>
#endif

TEST(DocumentLifeCycle, NewDocumentIsAnEmptyObject) {
  JsonDocument doc;
  EXPECT_FALSE(doc.GetEngine().IsEmpty());
  EXPECT_EQ(doc.ToText(), "{}");
}

// `direct` selects Parse's second mode and `loaded` is its answer. `json` is ToText afterwards,
// checked even when Parse fails, to show what a failed load leaves.
struct ParseCase {
  const char* name;
  Text text;
  bool direct;
  bool loaded;
  Text json;
};

class ParseLoads : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLoads, Row) {
  JsonDocument doc;
  EXPECT_EQ(doc.Parse(GetParam().text, GetParam().direct), GetParam().loaded);
  EXPECT_EQ(doc.ToText(), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseLoads,
    testing::Values(
        ParseCase{"AnObjectByEval", R"({"a":[1,2],"b":"x"})", false, true,
                  R"({"a":[1,2],"b":"x"})"},
        ParseCase{"AnObjectDirectly", R"({ "a" : [1, 2] })", true, true, R"({"a":[1,2]})"},
        ParseCase{"NothingFromInvalidScript", R"({"a":)", false, false, "null"},
        ParseCase{"NothingFromInvalidScriptDirectly", R"({"a":)", true, false, "null"},
        // eval() leaves the root undefined, which serialises to nothing.
        ParseCase{"NothingFromTheEmptyText", "", false, false, ""},
        ParseCase{"NothingFromTheEmptyTextDirectly", "", true, false, "null"},
        ParseCase{"NothingFromAThrowingScript", "(function () { throw 1 })()", false, false,
                  "null"},
        ParseCase{"NothingFromNull", "null", false, false, "null"},
        ParseCase{"ANumber", "123", false, true, "123"},
        // The string's content opens like a block; eval reads it as the object it spells.
        ParseCase{"TheDocumentAQuotedStringSpells", R"("{\"a\":1}")", false, true, R"({"a":1})"},
        ParseCase{"TheArrayAQuotedStringSpells", R"("[1, {\"a\":2}]")", false, true,
                  R"([1,{"a":2}])"},
        ParseCase{"AQuotedStringDirectlyAsAString", R"("{\"a\":1}")", true, true, R"("{\"a\":1}")"},
        // 故事 in the system code page.
        ParseCase{"DoubleByteTextUnchanged", "{\"s\":\"\xB9\xCA\xCA\xC2\"}", false, true,
                  "{\"s\":\"\xB9\xCA\xCA\xC2\"}"},
        ParseCase{"AQuestionMarkForACharacterTheCodePageLacks", R"({"s":"\u0e01"})", false, true,
                  R"({"s":"?"})"}),
    RowName<ParseCase>);

TEST(DocumentLifeCycle, ParseStartsAFreshEngineInstance) {
  JsonDocument doc;
  // Defines a global in the engine to show that Parse drops it, while the fresh instance again has
  // the document's own script functions, such as get__count.
  EvalVoid(doc.GetEngine(), "var leftOver = 1");
  EXPECT_TRUE(doc.Parse("{}", false));
  EXPECT_FALSE(EvalTruth(doc.GetEngine(), "typeof leftOver != 'undefined'"));
  EXPECT_TRUE(EvalTruth(doc.GetEngine(), "typeof get__count == 'function'"));
}

TEST(DocumentLifeCycle, ClearLeavesAnEmptyObject) {
  JsonDocument doc;
  // Clear works after a failed Parse too, and leaves "{}".
  ASSERT_FALSE(doc.Parse("{", false));
  doc.Clear();
  EXPECT_EQ(doc.ToText(), "{}");
}

TEST(DocumentLifeCycle, ToTextTurnsThePlaceholderBackIntoOneBackslash) {
  JsonDocument doc;
  // The expected text has one bare backslash between a and b, not the escaped pair that JSON
  // serialisation writes for a real backslash.
  EvalVoid(doc.GetEngine(), "da.s = 'a' + str_Code + 'b'");
  EXPECT_EQ(doc.ToText(), R"({"s":"a\b"})");
}

TEST(DocumentLifeCycle, CopySharesTheValueUntilParseSeparatesThem) {
  JsonDocument doc;
  ASSERT_TRUE(doc.Parse(R"({"a":1})", false));
  const auto copy = doc.Copy();
  // The original sees the copy's Clear, so both share one value. The later Parse gives the
  // original a fresh value, and the copy keeps the old, cleared one.
  copy->Clear();
  EXPECT_EQ(doc.ToText(), "{}") << "a change through the copy is seen through the original";
  ASSERT_TRUE(doc.Parse(R"({"b":2})", false));
  EXPECT_EQ(copy->ToText(), "{}");
  EXPECT_EQ(doc.ToText(), R"({"b":2})");
}

TEST(DocumentLifeCycle, InitializeReplacesTheEngineInstance) {
  JsonDocument doc;
  const AutomationObject before = doc.GetEngine();
  doc.Initialize();
  // Compares the engine's interface pointers from before and after Initialize.
  EXPECT_NE(doc.GetEngine().Get(), before.Get());
  EXPECT_EQ(doc.ToText(), "{}");
}

#ifdef _WIN32
// Each document holds one COM initialisation of its thread, copies included, so destroying a copy
// never uninitialises COM under a document that still lives.
TEST(DocumentLifeCycle, DestroyingACopyKeepsComInitialisedForTheOriginal) {
  HRESULT again = E_FAIL;
  std::thread([&again] {
    JsonDocument doc;
    doc.Copy().reset();
    // The fresh thread has no other document's initialisation. S_FALSE from CoInitialize means COM
    // was already initialised there, so the living doc still holds its own after the copy's
    // destruction. The matching CoUninitialize keeps the count balanced.
    again = CoInitialize(nullptr);
    if (SUCCEEDED(again)) CoUninitialize();
  }).join();
  EXPECT_EQ(again, S_FALSE) << "COM is still initialised on the thread";
}
#endif

struct ResolveCase {
  const char* name;
  Text path;
  Text resolved;
  bool found;
};

class ResolvePathRewrites : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvePathRewrites, Row) {
  JsonDocument doc;
  // Every row runs against this document: x is 1, y is null and materials.texts is an empty array.
  ASSERT_TRUE(doc.Parse(R"({"x":1,"y":null,"materials":{"texts":[]}})", false));
  Text path = GetParam().path;
  EXPECT_EQ(doc.ResolvePath(path), GetParam().found);
  EXPECT_EQ(path, GetParam().resolved);
}

// A path already rooted at "da" is kept only when it names a present value that is not null.
// Otherwise the root is added again: "da.y" becomes "da.da.y" because y is null. A name that only
// begins with "da", like "data.x", counts as below the root.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolvePathRewrites,
    testing::Values(ResolveCase{"AMemberPathBelowTheRoot", "materials.texts", "da.materials.texts",
                                true},
                    ResolveCase{"AnIndexPathOntoTheRoot", "[0].a", "da[0].a", false},
                    ResolveCase{"TheEmptyPathToTheRoot", "", "da", true},
                    ResolveCase{"APresentRootedPathUnchanged", "da.x", "da.x", true},
                    ResolveCase{"ARootedPathToNullUnderASecondRoot", "da.y", "da.da.y", false},
                    ResolveCase{"ARootedPathToNothingUnderASecondRoot", "da.z", "da.da.z", false},
                    ResolveCase{"ANameStartingLikeTheRootBelowIt", "data.x", "da.data.x", false}),
    RowName<ResolveCase>);
