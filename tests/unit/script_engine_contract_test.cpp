// What every engine instance must do, whichever host provides it: one global scope per
// instance, statements accepted by "Eval", and a script error as a failed call.
#include "platform/script_engine.h"
#include "tests/unit/row_name.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/com_apartment.h"
#include "platform/engine_calls.h"

namespace {

class EngineTest : public testing::Test {
 protected:
  EngineTest() {
    ComInitialize();
    engine = NewEngine();
  }
  ~EngineTest() override {
    engine.Clear();
    ComUninitialize();
  }

  static AutomationObject NewEngine() {
    AutomationObject created = CreateScriptEngine();
    SetLanguage(created, "JavaScript");
    return created;
  }

  AutomationObject engine;
};

// Code run first by "AddCode", then by "Eval"; then the text that `query` evaluates to.
struct ScopeRow {
  const char* name;
  const char* addCode;
  const char* eval;
  const char* query;
  const char* expected;
};

void PrintTo(const ScopeRow& row, std::ostream* out) { *out << row.name; }

class ScriptEngineContract : public EngineTest, public testing::WithParamInterface<ScopeRow> {};

TEST_P(ScriptEngineContract, Row) {
  const ScopeRow& row = GetParam();
  ASSERT_FALSE(engine.IsEmpty());
  AddCode(engine, row.addCode);
  EvalVoid(engine, row.eval);
  EXPECT_EQ(EvalText(engine, row.query), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptEngineContract,
    testing::Values(
        ScopeRow{"FunctionAddedByAddCodeIsCallableByEval", "function f() { return 7 }", "", "f()",
                 "7"},
        ScopeRow{"VarAddedByAddCodeIsAGlobal", "var ad = 3", "", "ad", "3"},
        ScopeRow{"VarDeclaredByEvalPersistsForLaterCalls", "", "var x = 1", "x", "1"},
        ScopeRow{"IfBlockInEvalChangesTheGlobal", "var x = 1", "if (x == 1) { x = 5 }", "x", "5"},
        ScopeRow{"DeleteInEvalRemovesTheMember", "var a = {b: 1}", "delete a.b", "typeof a.b",
                 "undefined"},
        ScopeRow{"EvalOfStatementsGivesTheLastExpression", "", "", "var q = 1\nq + 1", "2"},
        ScopeRow{"EvalOfAVarDeclarationAloneGivesNothing", "", "", "var z = 2", ""},
        ScopeRow{"AddCodeRunsAtOnce", "var ran = 1; ran = ran + 1", "", "ran", "2"}),
    RowName<ScopeRow>);

TEST_F(EngineTest, ScriptErrorIsAFailedCallAndTheInstanceStaysUsable) {
  ASSERT_FALSE(engine.IsEmpty());
  EXPECT_EQ(EvalText(engine, "throw new Error('boom')"), "");
  EXPECT_FALSE(EvalTruth(engine, "var = ;"));
  EXPECT_EQ(EvalNumber(engine, "undefinedName + 1"), 0.0);
  AddCode(engine, "throw 'in AddCode'");
  EXPECT_EQ(EvalText(engine, "1 + 1"), "2");
  AddCode(engine, "var after = 1");
  EXPECT_EQ(EvalText(engine, "after"), "1");
}

TEST_F(EngineTest, EveryInstanceHasItsOwnGlobalScope) {
  AutomationObject other = NewEngine();
  ASSERT_FALSE(other.IsEmpty());
  EvalVoid(engine, "var only = 1");
  EXPECT_EQ(EvalText(other, "typeof only"), "undefined");
  EXPECT_EQ(EvalText(engine, "typeof only"), "number");
}

TEST_F(EngineTest, InstanceLivesUntilItsLastHandleIsCleared) {
  EvalVoid(engine, "var kept = 'yes'");
  AutomationObject second = engine;
  engine.Clear();
  EXPECT_EQ(EvalText(second, "kept"), "yes");
}

}  // namespace
